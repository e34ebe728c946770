#include "engine/ui/canvas.h"

#include "engine/core/scene.h"
#include "engine/ui/ui_input.h"

namespace engine {

PixelRect Canvas::GetPixelRect() const {
    return {{0.0f, 0.0f}, GetScene().Input().screenSize};
}

void Canvas::OnAttach() {
    GetScene().System<UiInput>();
}

} // namespace engine
