#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/play/ball_script.h"

namespace game {

// Shows "3", "2", "1" growing on its own label, then throws the ball in. Can be blocked
// so that a count requested while the player is in the menus never starts.
class Countdown : public engine::Component {
public:
    BallScript* ballScript = nullptr;
    float durationPerNr = 1.0f; // seconds each number is shown
    float size = 100.0f;        // font-size units per second a number grows
    bool willThrowInNewBall = true;

    // Starts a count unless blocked; a request during a running count changes nothing.
    void StartCountDown();
    // Act on the Countdown of the current scene's object "Countdown"; a warning is logged
    // when there is none. Blocking ends a running count at once and hides its label.
    static void BlockCountdown();
    static void UnblockCountdown();

    bool IsCounting() const { return isCounting_; }
    bool CountdownBlocked() const { return countdownBlocked_; }

    template <class R> static void Reflect(R& r) {
        r.Field("ballScript", &Countdown::ballScript);
        r.Field("durationPerNr", &Countdown::durationPerNr);
        r.Field("size", &Countdown::size);
        r.Field("willThrowInNewBall", &Countdown::willThrowInNewBall);
        r.State("text", &Countdown::text_);
        r.State("counter", &Countdown::counter_);
        r.State("isCounting", &Countdown::isCounting_);
        r.State("countdownBlocked", &Countdown::countdownBlocked_);
        r.Operation("StartCountDown", &Countdown::StartCountDown);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;
    void CountingStep();
    void ShowNumber(const char* number, float fontSize);
    static Countdown* Find();

    engine::Text* text_ = nullptr;
    float counter_ = 0.0f; // seconds since the running count began
    bool isCounting_ = false;
    bool countdownBlocked_ = false;
};

} // namespace game
