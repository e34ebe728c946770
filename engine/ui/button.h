#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

class Graphic;

// The tints of a button's states and how long a change of tint takes.
struct ColorBlock {
    Color normalColor{1.0f};
    Color highlightedColor{0.95f, 0.95f, 0.95f, 1.0f};
    Color pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
    Color disabledColor{0.8f, 0.8f, 0.8f, 0.5f};
    float fadeDuration = 0.1f; // seconds

    bool operator==(const ColorBlock&) const = default;
};

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

// A widget that a touch clicks: one that begins and ends over it while it is interactable
// (see UiInput). Its area is its RectTransform; it tints its target graphic with its
// state's colour, fading over the colour block's duration.
class Button : public Component {
public:
    // Invoked once per click.
    Event& OnClick() { return onClick_; }

    bool Interactable() const { return interactable_; }
    // A button that is not interactable takes no clicks and shows its disabled colour.
    void SetInteractable(bool interactable);

    ColorBlock Colors() const;
    // The tint fades to the current state's colour of the new block over its duration.
    // Setting the block it already has changes nothing.
    void SetColors(const ColorBlock& colors);

    // Pressed while a touch that began on it is over it; highlighted while another touch is.
    ButtonState State() const;
    // The graphic it tints: the Image on its object, else the Text; nullptr for none.
    Graphic* TargetGraphic() const;

    template <class R> static void Reflect(R& r) {
        r.Field("interactable", &Button::interactable_);
        r.Field("normalColor", &Button::normalColor_);
        r.Field("highlightedColor", &Button::highlightedColor_);
        r.Field("pressedColor", &Button::pressedColor_);
        r.Field("disabledColor", &Button::disabledColor_);
        r.Field("fadeDuration", &Button::fadeDuration_);
        r.Field("onClick", &Button::onClick_);
    }

private:
    friend class UiInput;

    // Shows the state at once on enabling; untints the graphic on disabling.
    void OnEnable() override;
    void OnDisable() override;
    void SetPointerState(bool highlighted, bool pressed);
    // Fades the target graphic to the state's colour; only while the button is live.
    void ShowState();
    Color StateColor() const;

    Event onClick_;
    bool interactable_ = true;
    // Flat rather than a ColorBlock member, so a scene file sets each as a field.
    Color normalColor_ = ColorBlock{}.normalColor;
    Color highlightedColor_ = ColorBlock{}.highlightedColor;
    Color pressedColor_ = ColorBlock{}.pressedColor;
    Color disabledColor_ = ColorBlock{}.disabledColor;
    float fadeDuration_ = ColorBlock{}.fadeDuration;
    bool highlighted_ = false;
    bool pressed_ = false;
};

} // namespace engine
