#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

// A widget that draws in a colour: an image or a text. A button on the same object lays
// its state's tint over it.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    // The button tint now, following a running fade on the scene's clock; white when no
    // button tints this graphic.
    Color Tint() const;
    // What is drawn: the colour times the tint, component by component.
    Color DrawColor() const { return color_ * Tint(); }

    template <class R> static void Reflect(R& r) { r.Field("color", &Graphic::color_); }

private:
    friend class Button;

    // Moves the tint from its value now to target, linearly over duration seconds of game
    // time; at once for a duration of 0 or less.
    void CrossFadeTint(Color target, float duration);

    Color color_{1.0f};
    Color tintFrom_{1.0f};
    Color tintTo_{1.0f};
    double fadeStart_ = 0.0;
    float fadeDuration_ = 0.0f;
};

} // namespace engine
