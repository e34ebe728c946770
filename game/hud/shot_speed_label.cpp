/*
 * The label polls the match figures each frame and compares the running numbers of the last shot
 * and last goal with those it saw before. A new number puts the speed on the text and restarts the
 * timer, and the text is cleared when showTime has passed.
 */
#include "game/hud/shot_speed_label.h"

#include <cmath>
#include <string>

#include "engine/core/scene.h"

namespace game {

std::string ShotSpeedLabel::KilometresPerHour(float metresPerSecond) {
    return std::to_string(std::lround(metresPerSecond * 3.6f)) + " km/h";
}

void ShotSpeedLabel::OnStart() {
    text_ = GetComponent<engine::Text>();
    if (text_) {
        text_->SetText("");
    }
    // What happened before the start counts as seen, so it is not shown.
    if (stats) {
        shotsSeen_ = stats->LastShot().number;
        goalsSeen_ = stats->LastGoal().number;
    }
}

void ShotSpeedLabel::OnFrameUpdate() {
    if (!text_ || !stats) {
        return;
    }
    const MatchStats::Shot& shot = stats->LastShot();
    if (shot.number != shotsSeen_ && shot.speed >= hardShot) {
        Show(shot.speed, shot.side);
    }
    // A shot too slow to show is marked as seen too.
    shotsSeen_ = shot.number;
    // A goal outranks the shot that scored it: its colour is the side it counts for.
    const MatchStats::Goal& goal = stats->LastGoal();
    // A goal's speed is 0 when no rod had released the ball since the previous goal.
    if (goal.number != goalsSeen_ && goal.speed > 0.0f) {
        Show(goal.speed, goal.scorer);
    }
    goalsSeen_ = goal.number;
    if (shownFor_ >= 0.0f) {
        shownFor_ += GetScene().GetTime().deltaTime;
        if (shownFor_ >= showTime) {
            shownFor_ = -1.0f;
            text_->SetText("");
        }
    }
}

void ShotSpeedLabel::Show(float speed, MatchStats::Side side) {
    text_->SetText(KilometresPerHour(speed));
    text_->SetColor(side == MatchStats::Side::BLUE ? blueColor : redColor);
    shownFor_ = 0.0f;
}

} // namespace game
