#pragma once

#include "engine/core/component.h"
#include "game/match/score_manager.h"

namespace game {

// Developer keys for a build with a keyboard: "w" wins the running match for the
// player at once, "i" returns to the menu exactly as the in-match menu's Main menu does.
class debugWin : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    ScoreManager* scoreManager = nullptr;
    // Read once at start-up: false switches both keys off.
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
