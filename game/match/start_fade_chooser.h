#pragma once

#include "engine/core/component.h"
#include "game/match/score_manager.h"
#include "game/presentation/background_fader.h"

namespace game {

// Behind the start control: the first press fades the start screen away and runs the
// short first start; every later press runs the full start on the start level.
class StartFadeChooser : public engine::Component {
public:
    BackgroundFader* backgroundFader = nullptr;
    ScoreManager* scoreManager = nullptr;

    void StartGame();

    template <class R> static void Reflect(R& r) {
        r.State("startHappened", &StartFadeChooser::startHappened_);
        r.Field("backgroundFader", &StartFadeChooser::backgroundFader);
        r.Field("scoreManager", &StartFadeChooser::scoreManager);
        r.Operation("StartGame", &StartFadeChooser::StartGame);
    }

private:
    bool startHappened_ = false;
};

} // namespace game
