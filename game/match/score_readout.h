#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/match/score_manager.h"

namespace game {

// The running score at a glance: each side's goals on its own label, shown while the
// object it follows is active (the in-match menu button, which a match shows).
class ScoreReadout : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    ScoreManager* scoreManager = nullptr;
    engine::Text* blueScore = nullptr;
    engine::Text* redScore = nullptr;
    engine::Text* separator = nullptr;
    engine::SceneObject* shownWith = nullptr; // none: always shown

    template <class R> static void Reflect(R& r) {
        r.Field("scoreManager", &ScoreReadout::scoreManager);
        r.Field("blueScore", &ScoreReadout::blueScore);
        r.Field("redScore", &ScoreReadout::redScore);
        r.Field("separator", &ScoreReadout::separator);
        r.Field("shownWith", &ScoreReadout::shownWith);
    }

private:
    void OnFrameUpdate() override;
};

} // namespace game
