#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

// The size of a widget. Its placement is its object's transform, read in the space of
// the nearest canvas above it: the position is the widget's centre in canvas pixels
// (from the bottom-left corner), and the widget scales and turns about that centre with
// its object and its parents.
class RectTransform : public Component {
public:
    // Width and height in pixels before scaling.
    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 pixels) { size_ = pixels; }

    // The centre in its canvas's pixels; in world units when no canvas is above it.
    glm::vec2 Position() const;
    // Moves the centre there, keeping its depth.
    void SetPosition(glm::vec2 pixels);

    template <class R> static void Reflect(R& r) { r.Field("size", &RectTransform::size_); }

private:
    glm::vec2 size_{100.0f, 100.0f};
};

} // namespace engine
