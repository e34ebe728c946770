#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace game {

// Fades the start screen's background away once.
class BackgroundFader : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    engine::Image* background = nullptr;
    bool gameObjectStartsActive = true;
    float fadeTime = 1.0f; // alpha per second, not a duration

    // Starts the fade unless it has completed; later requests are ignored.
    void FadeOut();

    template <class R> static void Reflect(R& r) {
        r.Field("background", &BackgroundFader::background);
        r.Field("gameObjectStartsActive", &BackgroundFader::gameObjectStartsActive);
        r.Field("fadeTime", &BackgroundFader::fadeTime);
        r.State("alphaValue", &BackgroundFader::alphaValue_);
        r.State("isallreadyInvisible", &BackgroundFader::isallreadyInvisible_);
        r.State("fadeOut", &BackgroundFader::fadeOut_);
        r.Operation("FadeOut", &BackgroundFader::FadeOut);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;

    float alphaValue_ = 1.0f;
    bool isallreadyInvisible_ = false;
    bool fadeOut_ = false;
};

} // namespace game
