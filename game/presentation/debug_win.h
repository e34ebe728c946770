#pragma once

#include "engine/core/component.h"
#include "game/match/score_manager.h"

namespace game {

// Developer keys for a build with a keyboard: "w" wins the running match for the
// player at once, "i" returns to the menu.
class debugWin : public engine::Component {
public:
    ScoreManager* scoreManager = nullptr;
    // Read once at start-up: false switches off the referee's frame update, and with it
    // the touch that accepts a match result. The keys work either way.
    bool isDebugCheatingActive = true;

    template <class R> static void Reflect(R& r) {
        r.Field("scoreManager", &debugWin::scoreManager);
        r.Field("isDebugCheatingActive", &debugWin::isDebugCheatingActive);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;
    void LogScore() const;
};

} // namespace game
