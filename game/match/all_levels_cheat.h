#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "game/match/score_manager.h"

namespace game {

// A hidden unlock: ten taps on the music button, each within about a second of the one
// before, count every level as won, so the next menu shows all level buttons.
class AllLevelsCheat : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    engine::Button* musicButton = nullptr;
    ScoreManager* scoreManager = nullptr;

    // Counts a tap; added to musicButton's clicks at start-up.
    void myListener();
    void Cheat();

    template <class R> static void Reflect(R& r) {
        r.Field("musicButton", &AllLevelsCheat::musicButton);
        r.Field("scoreManager", &AllLevelsCheat::scoreManager);
        r.State("floatCounter", &AllLevelsCheat::floatCounter_);
        r.State("intCounter", &AllLevelsCheat::intCounter_);
        r.State("trigger", &AllLevelsCheat::trigger_);
        r.Operation("Cheat", &AllLevelsCheat::Cheat);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;

    float floatCounter_ = 0.0f; // seconds since the last tap
    int intCounter_ = 0;        // taps in the current run of quick taps
    bool trigger_ = false;      // a tap the frame update has not counted yet
};

} // namespace game
