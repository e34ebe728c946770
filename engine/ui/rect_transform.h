#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

// The point of its parent's rectangle (the canvas, or the widget above) that a widget
// keeps its distance from when that rectangle is larger or smaller than the layout made
// for it.
enum class Anchor { Center, Left, Right, Bottom, Top, BottomLeft, BottomRight, TopLeft, TopRight };

// The size and layout of a widget. Its placement is its object's transform, read in the
// space of its parent: the local position is the widget's centre in layout units (from the
// canvas's bottom-left corner for a widget right below the canvas, from the parent
// widget's centre otherwise), as laid out for the canvas's reference resolution. When the
// parent is larger than that layout, the widget moves with its anchor: a top-right widget
// keeps its distance from the top-right corner. A stretched widget also grows with the
// parent, keeping its margins. The widget scales and turns about its centre with its
// object and its parents.
class RectTransform : public Component {
public:
    // Width and height in layout units before scaling and stretching.
    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 size) { size_ = size; }
    Anchor GetAnchor() const { return anchor_; }
    bool Stretch() const { return stretch_; }

    // The centre in screen pixels, where the widget is drawn; in world units when no
    // canvas is above it.
    glm::vec2 Position() const;
    // Moves the centre to that screen point, keeping its depth.
    void SetPosition(glm::vec2 pixels);

    template <class R> static void Reflect(R& r) {
        r.template Enum<Anchor>({{"center", Anchor::Center},
                                 {"left", Anchor::Left},
                                 {"right", Anchor::Right},
                                 {"bottom", Anchor::Bottom},
                                 {"top", Anchor::Top},
                                 {"bottomLeft", Anchor::BottomLeft},
                                 {"bottomRight", Anchor::BottomRight},
                                 {"topLeft", Anchor::TopLeft},
                                 {"topRight", Anchor::TopRight}});
        r.Field("size", &RectTransform::size_);
        r.Field("anchor", &RectTransform::anchor_);
        r.Field("stretch", &RectTransform::stretch_);
    }

private:
    glm::vec2 size_{100.0f, 100.0f};
    Anchor anchor_ = Anchor::Center;
    bool stretch_ = false;
};

} // namespace engine
