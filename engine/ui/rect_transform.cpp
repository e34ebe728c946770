#include "engine/ui/rect_transform.h"

#include <glm/matrix.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/widget_tree.h"

namespace engine {

glm::vec2 RectTransform::Position() const {
    if (const std::optional<WidgetPlacement> placed = PlaceWidget(Owner())) {
        return glm::vec2(placed->toScreen[3]);
    }
    return glm::vec2(GetTransform().Position());
}

void RectTransform::SetPosition(glm::vec2 pixels) {
    Transform& transform = GetTransform();
    const std::optional<WidgetPlacement> placed = PlaceWidget(Owner());
    if (!placed) {
        transform.SetPosition({pixels, transform.Position().z});
        return;
    }
    // The local position is what the parent's space maps, after the anchor's shift, to
    // the screen point.
    const glm::vec3 local = transform.LocalPosition();
    const glm::vec4 inParent = glm::inverse(placed->parentToScreen) * glm::vec4(pixels, 0.0f, 1.0f);
    transform.SetLocalPosition(
        {inParent.x - placed->anchorShift.x, inParent.y - placed->anchorShift.y, local.z});
}

} // namespace engine
