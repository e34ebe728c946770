#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

// A rectangle on the screen in pixels; position is its bottom-left corner.
struct PixelRect {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
};

// The root of a widget tree drawn over the 3D frame. Widgets below it are laid out in
// canvas units from its bottom-left corner. With a reference resolution, a canvas unit is
// a pixel of that resolution scaled uniformly so the reference rectangle just fits the
// screen; the canvas is then as large as the reference in one direction and larger in the
// other, and anchored widgets keep their distance from their edge (see RectTransform).
// Without one, canvas units are screen pixels. A disabled canvas draws nothing and takes
// no touches.
class Canvas : public Component {
public:
    // The whole screen in pixels: the scene's screen size, read afresh at every call.
    PixelRect GetPixelRect() const;

    // Screen pixels per canvas unit: 1 without a reference resolution.
    float ScaleFactor() const;
    // The canvas in its own units: the screen divided by the scale factor.
    glm::vec2 Size() const;
    // The size the scene's layout was made for: the reference resolution, else Size().
    glm::vec2 LayoutSize() const;

    template <class R> static void Reflect(R& r) {
        r.Field("referenceResolution", &Canvas::referenceResolution_);
    }

protected:
    // Makes sure the scene turns touches into button clicks.
    void OnAttach() override;

private:
    glm::vec2 referenceResolution_{0.0f}; // pixels; zero: no scaling
};

} // namespace engine
