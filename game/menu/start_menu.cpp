/*
 * Readies the start menu in two steps around the activation of its buttons: old hides and leave
 * animations are ended before it, and the buttons that came out active are laid in a row after it.
 */
#include "game/menu/start_menu.h"

#include "engine/core/scene.h"
#include "game/menu/button_script.h"
#include "game/presentation/new_image_fader.h"

namespace game {

void StartMenu::Prepare() {
    for (HideObjects* hider : startHiders) {
        if (hider) {
            hider->FinishPendingHide();
        }
    }
    for (ButtonScript* script : Owner().GetComponentsInChildren<ButtonScript>()) {
        script->StopAnimation();
    }
    // A level button still hidden when another one was tapped was told to fly off too;
    // shown now, it would.
    for (engine::SceneObject* button : levelButtons) {
        if (ButtonScript* script = button ? button->GetComponent<ButtonScript>() : nullptr) {
            script->StopAnimation();
        }
    }
    if (decorations) {
        decorations->Show();
    }
    newImageFader::FadeOut();
    newImageFader::FadeOutFullDark();
}

void StartMenu::CentreLevelRow() {
    std::vector<engine::SceneObject*> shown;
    for (engine::SceneObject* button : levelButtons) {
        if (button && button->ActiveSelf()) {
            shown.push_back(button);
        }
    }
    // With centre 960 and spacing 400, three buttons stand at 560, 960 and 1360, two at 760 and
    // 1160. Subtracting a float 1 keeps an empty row from wrapping the unsigned size.
    const float first = levelRowCentre - levelRowSpacing * 0.5f * (shown.size() - 1.0f);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        engine::Transform& transform = shown[i]->GetTransform();
        glm::vec3 position = transform.LocalPosition();
        position.x = first + levelRowSpacing * static_cast<float>(i);
        transform.SetLocalPosition(position);
        // A started script gets the new place as its startPosition too, so the two stay equal.
        if (ButtonScript* script = shown[i]->GetComponent<ButtonScript>();
            script && script->Started()) {
            script->startPosition = position;
        }
    }
}

} // namespace game
