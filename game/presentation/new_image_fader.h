#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace game {

// Fades the black overlay image on its object in to grayAlphaValue or out to 0. The
// scene's two overlays, "Dark Image" and "Dark Image for Start Level", are reached
// through the class-level operations.
class newImageFader : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    float fadeInTime = 1.0f;  // alpha per second, not a duration
    float fadeOutTime = 1.0f; // alpha per second
    float grayAlphaValue = 0.7f;
    // "FadeIn", "FadeOut", or empty for none. A new order takes over from the current alpha.
    std::string order;

    // Give the order to the overlay "Dark Image" of the current scene. A warning is logged
    // when it is missing or inactive. FadeIn reports no failure: it always returns false.
    static bool FadeIn();
    static void FadeOut();
    // The same on "Dark Image for Start Level".
    static void FadeInFullDark();
    static void FadeOutFullDark();

    // Gives this overlay the "FadeOut" order, for a button that lightens the table.
    void StartFadeOut() { order = "FadeOut"; }

    float AlphaValue() const { return alphaValue_; }

    template <class R> static void Reflect(R& r) {
        r.Field("fadeInTime", &newImageFader::fadeInTime);
        r.Field("fadeOutTime", &newImageFader::fadeOutTime);
        r.Field("grayAlphaValue", &newImageFader::grayAlphaValue);
        r.Field("order", &newImageFader::order);
        r.State("alphaValue", &newImageFader::alphaValue_);
        r.State("blackImage", &newImageFader::blackImage_);
        r.Operation("StartFadeOut", &newImageFader::StartFadeOut);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;
    static void Order(const char* objectName, const char* order);

    float alphaValue_ = 0.0f;
    engine::Image* blackImage_ = nullptr;
};

} // namespace game
