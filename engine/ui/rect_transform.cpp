#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// The nearest canvas on the object or above it, active or not.
const Canvas* FindCanvas(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (Canvas* canvas = t->Owner().GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

} // namespace

glm::vec2 RectTransform::Position() const {
    const glm::vec3 world = GetTransform().Position();
    const Canvas* canvas = FindCanvas(Owner());
    return canvas ? glm::vec2(canvas->GetTransform().InverseTransformPoint(world))
                  : glm::vec2(world);
}

void RectTransform::SetPosition(glm::vec2 pixels) {
    Transform& transform = GetTransform();
    const Canvas* canvas = FindCanvas(Owner());
    if (!canvas) {
        transform.SetPosition({pixels, transform.Position().z});
        return;
    }
    const Transform& space = canvas->GetTransform();
    const float depth = space.InverseTransformPoint(transform.Position()).z;
    transform.SetPosition(space.TransformPoint({pixels, depth}));
}

} // namespace engine
