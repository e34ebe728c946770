#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

// A rectangle on the screen in pixels; position is its bottom-left corner.
struct PixelRect {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
};

// The root of a widget tree drawn over the 3D frame. Widgets below it are placed in
// its space, which is screen pixels from the bottom-left corner while the canvas object
// sits unmoved at the origin. A disabled canvas draws nothing and takes no touches.
class Canvas : public Component {
public:
    // The whole screen: the scene's screen size, read afresh at every call.
    PixelRect GetPixelRect() const;

    template <class R> static void Reflect(R&) {}

protected:
    // Makes sure the scene turns touches into button clicks.
    void OnAttach() override;
};

} // namespace engine
