#include "game/menu/menu_script.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "game/menu/button_script.h"

namespace game {

// A shake means the start menu only while it is on screen: during a match (or its
// menu) it would move the camera and put never-shown buttons at their unset places.
bool MenuScript::MenuShown() const {
    if (GetScene().Paused()) {
        return false;
    }
    return std::any_of(button.begin(), button.end(),
                       [](const engine::Button* b) { return b && b->Owner().ActiveInHierarchy(); });
}

void MenuScript::OnFrameUpdate() {
    if (blockNewAction || !MenuShown()) {
        return;
    }
    const glm::vec3 a = GetScene().Input().acceleration;
    if (glm::dot(a, a) > accThreshold) {
        BringMenuBack();
    }
}

void MenuScript::BringMenuBack() {
    if (_newimageFader) {
        _newimageFader->order = "FadeIn";
    }
    if (buttonBall) {
        buttonBall->SetInteractable(true);
    }
    if (rollerUiBall) {
        rollerUiBall->roll = true;
    }
    if (camMovement) {
        camMovement->StartSequence(camMovement->StopAndStartCameraMovementWithDelay(
            CameraMovement::CameraView::TOP, 0.0f, false));
    }
    for (engine::Button* menuButton : button) {
        if (!menuButton) {
            continue;
        }
        engine::Transform& transform = menuButton->GetTransform();
        transform.SetLocalScale(glm::vec3(1.0f));
        // The local position is the layout's, so the button returns to its anchored
        // place even on a screen resized since start-up.
        const ButtonScript* script = menuButton->GetComponent<ButtonScript>();
        if (script && script->Started()) {
            transform.SetLocalPosition(script->startPosition);
        }
        engine::ColorBlock colors = menuButton->Colors();
        colors.fadeDuration = fadeInTime;
        menuButton->SetColors(colors);
        menuButton->SetInteractable(true);
    }
}

} // namespace game
