#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

class MenuScript;

// The leave animation of one main-menu button: it flies off toward the upper right, or
// it swells, drifts to the screen's centre and fades out. The scene binds FlyAway or
// SwellAndFadeOut to the button's click; the MenuScript above brings it back.
class ButtonScript : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    // "flyAway" or "swellAndFadeOut" animate; "stop", empty or anything else stays put.
    std::string order;
    // The local (layout) position at start-up; a shake puts the button back there.
    glm::vec3 startPosition{0.0f};
    // Pixels per second are 1 000 000 × slideSpeed / W to the right and / H upward.
    float slideSpeed = 0.0f;
    float swellSpeed = 0.0f;        // fraction of its scale the button grows by per second
    float goToCenterSpeed = 0.0f;   // fraction of the way to the centre per second
    float maxScale = 0.0f;          // scale x at which the swell may end
    float fadeOutTime = 0.0f;       // seconds the fade out takes
    float minimumOpaqueTime = 0.0f; // seconds the swell runs before it may fade or end

    void FlyAway() { order = "flyAway"; }
    // Ends a running leave animation where it is, as if it had finished.
    void StopAnimation();
    void SwellAndFadeOut() { order = "swellAndFadeOut"; }

    template <class R> static void Reflect(R& r) {
        r.Field("order", &ButtonScript::order);
        r.Field("startPosition", &ButtonScript::startPosition);
        r.Field("slideSpeed", &ButtonScript::slideSpeed);
        r.Field("swellSpeed", &ButtonScript::swellSpeed);
        r.Field("goToCenterSpeed", &ButtonScript::goToCenterSpeed);
        r.Field("maxScale", &ButtonScript::maxScale);
        r.Field("fadeOutTime", &ButtonScript::fadeOutTime);
        r.Field("minimumOpaqueTime", &ButtonScript::minimumOpaqueTime);
        r.State("button", &ButtonScript::button_);
        r.State("canvas", &ButtonScript::canvas_);
        r.State("menuScript", &ButtonScript::menuScript_);
        r.State("opaqueTimer", &ButtonScript::opaqueTimer_);
        r.Operation("FlyAway", &ButtonScript::FlyAway);
        r.Operation("SwellAndFadeOut", &ButtonScript::SwellAndFadeOut);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;
    void FlyAwayStep(glm::vec2 screen, float deltaTime);
    void SwellStep(glm::vec2 screen, float deltaTime);
    void GrowAndCentre(glm::vec2 screen, float deltaTime);
    void EndAnimation();

    engine::Button* button_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    MenuScript* menuScript_ = nullptr;
    engine::RectTransform* rect_ = nullptr;
    float opaqueTimer_ = 0.0f; // seconds into the current swell
};

} // namespace game
