/*
 * Moves a button's leave animation on by one step per frame, as long as the text in order names
 * one. Each step raises the menu's blockNewAction, and each ending sets order to "stop" and lowers
 * it again, so the menu ignores shakes in between.
 */
#include "game/menu/button_script.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/slerp.h"
#include "game/base/lookup.h"
#include "game/menu/menu_script.h"

namespace game {

namespace {

constexpr float kSlideScale = 1000000.0f;
constexpr float kOffScreenMargin = 1000.0f; // pixels beyond the screen's far edges
constexpr float kCentreLineReached = 0.01f; // pixels
constexpr float kCentreLineClose = 15.0f;   // pixels

} // namespace

void ButtonScript::OnStart() {
    startPosition = GetTransform().LocalPosition();
    button_ = GetComponent<engine::Button>();
    canvas_ = GetComponentInParent<engine::Canvas>();
    menuScript_ = GetComponentInParent<MenuScript>();
    rect_ = GetComponent<engine::RectTransform>();
    if (!button_) {
        ReportMissing(*this, "Button");
    }
    if (!canvas_) {
        ReportMissing(*this, "Canvas above it");
    }
    if (!menuScript_) {
        ReportMissing(*this, "MenuScript above it");
    }
    if (!rect_) {
        ReportMissing(*this, "RectTransform");
    }
}

void ButtonScript::OnFrameUpdate() {
    const bool flying = order == "flyAway";
    // The steps use these pointers unchecked, so a button lacking one of them stays still.
    if ((!flying && order != "swellAndFadeOut") || !button_ || !canvas_ || !menuScript_ || !rect_) {
        return;
    }
    const glm::vec2 screen = canvas_->GetPixelRect().size;
    // FlyAwayStep divides by both sizes.
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    const float deltaTime = GetScene().GetTime().deltaTime;
    if (flying) {
        FlyAwayStep(screen, deltaTime);
    } else {
        SwellStep(screen, deltaTime);
    }
}

void ButtonScript::FlyAwayStep(glm::vec2 screen, float deltaTime) {
    menuScript_->blockNewAction = true;
    // With 0.02 s and a slideSpeed of 0.5 the step is 10000, which on a 1000 × 500 screen moves
    // the button 10 pixels along x and 20 along y.
    const float step = deltaTime * kSlideScale * slideSpeed;
    // Along the button's own axes as the screen sees them: turned with it relative to
    // the canvas, in pixels whatever the canvas's scale.
    const glm::quat turn =
        glm::inverse(canvas_->GetTransform().Rotation()) * GetTransform().Rotation();
    const glm::vec3 move = turn * glm::vec3(step / screen.x, step / screen.y, 0.0f);
    rect_->SetPosition(rect_->Position() + glm::vec2(move));
    const glm::vec2 position = rect_->Position();
    // Passing either edge is enough: on a screen 1920 wide, x above 2920 ends the flight.
    if (position.x > screen.x + kOffScreenMargin || position.y > screen.y + kOffScreenMargin) {
        order = "stop";
        menuScript_->blockNewAction = false;
    }
}

void ButtonScript::SwellStep(glm::vec2 screen, float deltaTime) {
    opaqueTimer_ += deltaTime;
    menuScript_->blockNewAction = true;
    if (opaqueTimer_ < minimumOpaqueTime) {
        GrowAndCentre(screen, deltaTime);
        return;
    }
    const float scale = GetTransform().LocalScale().x;
    const float fromCentreLine = std::abs(rect_->Position().x - screen.x * 0.5f);
    // Take a maxScale of 3. At scale 2 and 5 pixels from the centre line the button just keeps
    // growing; at 3.1 and 10 pixels the animation ends; at 3.1 and 40 pixels it starts to fade
    // while still drifting in.
    if (scale < maxScale && fromCentreLine > kCentreLineReached) {
        GrowAndCentre(screen, deltaTime);
        return;
    }
    if (scale >= maxScale && fromCentreLine <= kCentreLineClose) {
        EndAnimation();
        return;
    }
    GrowAndCentre(screen, deltaTime);
    engine::Log::Info(Name() + " fading");
    engine::ColorBlock colors = button_->Colors();
    // Set before the button stops being interactable, so the new duration is in place when its
    // state changes.
    colors.fadeDuration = fadeOutTime;
    button_->SetColors(colors);
    button_->SetInteractable(false);
}

void ButtonScript::StopAnimation() {
    // With nothing running here, blockNewAction may be held by another button's animation and must
    // not be lowered.
    if (order != "flyAway" && order != "swellAndFadeOut") {
        return;
    }
    opaqueTimer_ = 0.0f;
    order = "stop";
    if (menuScript_) {
        menuScript_->blockNewAction = false;
    }
}

void ButtonScript::EndAnimation() {
    opaqueTimer_ = 0.0f;
    order = "stop";
    menuScript_->blockNewAction = false;
    engine::Log::Info("interaction possible");
}

void ButtonScript::GrowAndCentre(glm::vec2 screen, float deltaTime) {
    engine::Transform& transform = GetTransform();
    const glm::vec3 scale = transform.LocalScale();
    // Growth compounds: a swellSpeed of 0.5 over 0.02 s takes scale 1 to about 1.01, and the next
    // frame starts from there.
    transform.SetLocalScale(engine::Slerp(scale, 2.0f * scale, swellSpeed * deltaTime));
    const glm::vec3 centre{screen * 0.5f, 0.0f};
    const glm::vec3 position{rect_->Position(), 0.0f};
    // Each frame covers a share of the distance left, so the button slows as it nears the centre.
    rect_->SetPosition(glm::vec2(engine::Slerp(position, centre, goToCenterSpeed * deltaTime)));
}

} // namespace game
