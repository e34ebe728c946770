/*
 * Relates screen pixels to canvas units, reading the screen size afresh so that a resize takes
 * effect at the next call.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/ui_input.h"

namespace engine {

namespace {

bool HasReference(glm::vec2 reference) {
    return reference.x > 0.0f && reference.y > 0.0f;
}

} // namespace

PixelRect Canvas::GetPixelRect() const {
    return {{0.0f, 0.0f}, GetScene().Input().screenSize};
}

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = GetScene().Input().screenSize;
    // An empty screen also gives 1, so Size never divides by zero.
    if (!HasReference(referenceResolution_) || !(screen.x > 0.0f && screen.y > 0.0f)) {
        return 1.0f;
    }
    // The smaller ratio makes the reference fit: 800x600 on a 1600x900 screen gives min(2, 1.5) =
    // 1.5, and Size is about 1067x600.
    return std::min(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
}

glm::vec2 Canvas::Size() const {
    return GetScene().Input().screenSize / ScaleFactor();
}

glm::vec2 Canvas::LayoutSize() const {
    return HasReference(referenceResolution_) ? referenceResolution_ : Size();
}

void Canvas::OnAttach() {
    GetScene().System<UiInput>();
}

} // namespace engine
