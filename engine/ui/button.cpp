/*
 * Derives a button's state from its interactable, pressed and highlighted flags and tints the
 * target graphic to match. Changes to the flags or colours go through ShowState, which fades to
 * StateColor; enabling and disabling set the tint at once instead.
 */
#include "engine/ui/button.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    if (interactable_ == interactable) {
        return;
    }
    interactable_ = interactable;
    ShowState();
}

ColorBlock Button::Colors() const {
    return {normalColor_, highlightedColor_, pressedColor_, disabledColor_, fadeDuration_};
}

void Button::SetColors(const ColorBlock& colors) {
    if (colors == Colors()) {
        return;
    }
    normalColor_ = colors.normalColor;
    highlightedColor_ = colors.highlightedColor;
    pressedColor_ = colors.pressedColor;
    disabledColor_ = colors.disabledColor;
    fadeDuration_ = colors.fadeDuration;
    ShowState();
}

// The order of the tests is the priority: a button that is pressed but not interactable is
// Disabled, and one both pressed and highlighted is Pressed.
ButtonState Button::State() const {
    if (!interactable_) {
        return ButtonState::Disabled;
    }
    if (pressed_) {
        return ButtonState::Pressed;
    }
    return highlighted_ ? ButtonState::Highlighted : ButtonState::Normal;
}

// Looked up at each call, so an Image added later takes over from the Text.
Graphic* Button::TargetGraphic() const {
    if (Image* image = GetComponent<Image>()) {
        return image;
    }
    return GetComponent<Text>();
}

void Button::OnEnable() {
    if (Graphic* graphic = TargetGraphic()) {
        graphic->CrossFadeTint(StateColor(), 0.0f);
    }
}

void Button::OnDisable() {
    // Cleared so that a touch from before the disabling does not show when the button is enabled
    // again.
    highlighted_ = false;
    pressed_ = false;
    if (Graphic* graphic = TargetGraphic()) {
        graphic->CrossFadeTint(Color(1.0f), 0.0f);
    }
}

void Button::SetPointerState(bool highlighted, bool pressed) {
    if (highlighted_ == highlighted && pressed_ == pressed) {
        return;
    }
    // The flags can change without changing the state: losing the highlight while still pressed
    // stays Pressed, and no new fade is started.
    const ButtonState before = State();
    highlighted_ = highlighted;
    pressed_ = pressed;
    if (State() != before) {
        ShowState();
    }
}

void Button::ShowState() {
    // Before its first frame, or while inactive, OnEnable shows the state when it comes.
    if (!Started() || !IsActiveAndEnabled()) {
        return;
    }
    if (Graphic* graphic = TargetGraphic()) {
        graphic->CrossFadeTint(StateColor(), fadeDuration_);
    }
}

Color Button::StateColor() const {
    switch (State()) {
    case ButtonState::Normal:
        return normalColor_;
    case ButtonState::Highlighted:
        return highlightedColor_;
    case ButtonState::Pressed:
        return pressedColor_;
    case ButtonState::Disabled:
        return disabledColor_;
    }
    return normalColor_;
}

} // namespace engine
