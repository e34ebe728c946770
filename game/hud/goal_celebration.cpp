#include "game/hud/goal_celebration.h"

#include "engine/core/scene.h"
#include "engine/ui/text.h"

namespace game {

int GoalCelebration::Goals() const {
    return scoreManager ? scoreManager->scorePlayer + scoreManager->scoreOpponent : 0;
}

void GoalCelebration::OnStart() {
    goalsSeen_ = Goals();
}

void GoalCelebration::OnFrameUpdate() {
    const int goals = Goals();
    // A new game resets the score: that is no goal, only a new count to rise from.
    if (goals > goalsSeen_) {
        Show();
    }
    goalsSeen_ = goals;
    if (shownFor_ >= 0.0f) {
        shownFor_ += GetScene().GetTime().deltaTime;
        if (shownFor_ >= showTime) {
            shownFor_ = -1.0f;
        }
    }
    if (shownFor_ < 0.0f) {
        Hide();
    }
}

void GoalCelebration::Show() {
    shownFor_ = 0.0f;
    if (label) {
        label->SetEnabled(true);
        label->ChangeAnimationState("Bounce Once");
    }
    if (sound) {
        sound->Play();
    }
}

// The label's effect would blink it back into view, so it rests while hidden.
void GoalCelebration::Hide() {
    if (!label) {
        return;
    }
    label->SetEnabled(false);
    if (auto* text = label->GetComponent<engine::Text>()) {
        text->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    }
}

} // namespace game
