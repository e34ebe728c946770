#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "game/match/score_manager.h"
#include "game/presentation/text_animation.h"

namespace game {

// Cheers each goal: the label bounces once and blinks for showTime seconds, and the goal
// sound plays. A goal is a rise of either side's score; between goals the label's effect
// rests and the label is clear.
class GoalCelebration : public engine::Component {
public:
    ScoreManager* scoreManager = nullptr;
    TextAnimation* label = nullptr;
    engine::AudioSource* sound = nullptr;
    float showTime = 2.5f; // seconds

    template <class R> static void Reflect(R& r) {
        r.Field("scoreManager", &GoalCelebration::scoreManager);
        r.Field("label", &GoalCelebration::label);
        r.Field("sound", &GoalCelebration::sound);
        r.Field("showTime", &GoalCelebration::showTime);
        r.State("shownFor", &GoalCelebration::shownFor_);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;
    int Goals() const;
    void Show();
    void Hide();

    int goalsSeen_ = 0;
    float shownFor_ = -1.0f; // seconds the label has shown; negative while hidden
};

} // namespace game
