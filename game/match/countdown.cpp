/*
 * A request sets a flag, and while it is set each frame advances one counter that decides both the
 * number shown and its size. When the third number has had its time, the counter and label are
 * reset and the ball is thrown in. Blocking clears the same flag and counter, so a blocked count
 * never reaches the throw-in.
 */
#include "game/match/countdown.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/base/lookup.h"
#include "game/play/ball_script.h"

namespace game {

void Countdown::StartCountDown() {
    if (!countdownBlocked_) {
        isCounting_ = true;
    }
}

Countdown* Countdown::Find() {
    engine::Scene* scene = engine::Scene::Current();
    Countdown* countdown = scene ? FindComponent<Countdown>(*scene, "Countdown") : nullptr;
    if (!countdown) {
        engine::Log::Warning("No Object named 'Countdown' with a Countdown found");
    }
    return countdown;
}

// Resetting the counter makes the next count begin at "3" rather than where this one stopped.
void Countdown::BlockCountdown() {
    if (Countdown* countdown = Find()) {
        countdown->isCounting_ = false;
        countdown->countdownBlocked_ = true;
        countdown->counter_ = 0.0f;
        if (countdown->text_) {
            countdown->text_->SetFontSize(0.0f);
        }
    }
}

// Only lifts the block: a count that was stopped or refused needs a new StartCountDown.
void Countdown::UnblockCountdown() {
    if (Countdown* countdown = Find()) {
        countdown->countdownBlocked_ = false;
    }
}

void Countdown::OnStart() {
    text_ = GetComponent<engine::Text>();
    if (!text_) {
        ReportMissing(*this, "Text");
    }
    counter_ = 0.0f;
}

void Countdown::OnFrameUpdate() {
    if (isCounting_) {
        CountingStep();
    }
}

void Countdown::ShowNumber(const char* number, float fontSize) {
    if (text_) {
        text_->SetText(number);
        text_->SetFontSize(fontSize);
    }
}

// Each number grows from size 0 over its own stretch of the counter. With durationPerNr 1 and size
// 100, a counter of 1.25 shows "2" at font size 25.
void Countdown::CountingStep() {
    const float c = counter_;
    const float d = durationPerNr;
    if (c < d) {
        ShowNumber("3", size * c);
    } else if (c < 2.0f * d) {
        ShowNumber("2", size * (c - d));
    } else if (c < 3.0f * d) {
        ShowNumber("1", size * (c - 2.0f * d));
    } else {
        counter_ = 0.0f;
        if (text_) {
            text_->SetFontSize(0.0f);
        }
        if (willThrowInNewBall && ballScript) {
            ballScript->ThrowInNewBall();
        }
        isCounting_ = false;
        return;
    }
    counter_ += GetScene().GetTime().deltaTime;
}

} // namespace game
