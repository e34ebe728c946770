#include "engine/ui/widget_tree.h"

#include <cmath>

#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// Below this factor of its own area the rectangle lies flat on the canvas: seen edge-on
// (where rounding leaves a trace of width) or scaled to nothing.
constexpr float kMinArea = 1e-6f;

void Collect(SceneObject& object, const Canvas* canvas, const glm::mat4& parentToCanvas,
             std::vector<WidgetNode>& nodes) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    glm::mat4 toCanvas = parentToCanvas * object.GetTransform().LocalMatrix();
    if (const Canvas* own = object.GetComponent<Canvas>()) {
        if (!own->Enabled()) {
            return;
        }
        canvas = own;
        toCanvas = glm::mat4(1.0f);
    }
    if (canvas) {
        nodes.push_back({canvas, &object, toCanvas});
    }
    for (const Transform* child : object.GetTransform().Children()) {
        Collect(child->Owner(), canvas, toCanvas, nodes);
    }
}

} // namespace

std::vector<WidgetNode> CollectWidgets(const Scene& scene) {
    std::vector<WidgetNode> nodes;
    for (SceneObject* root : scene.Roots()) {
        Collect(*root, nullptr, glm::mat4(1.0f), nodes);
    }
    return nodes;
}

std::array<glm::vec2, 4> CanvasCorners(const glm::mat4& toCanvas, glm::vec2 size) {
    const glm::vec2 half = size * 0.5f;
    const glm::vec2 local[4] = {
        {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    std::array<glm::vec2, 4> corners;
    for (int i = 0; i < 4; ++i) {
        corners[i] = glm::vec2(toCanvas * glm::vec4(local[i], 0.0f, 1.0f));
    }
    return corners;
}

bool RectContains(const glm::mat4& toCanvas, glm::vec2 size, glm::vec2 point) {
    // The widget's plane seen straight on: canvas = axes * local + origin.
    const glm::mat2 axes{glm::vec2(toCanvas[0]), glm::vec2(toCanvas[1])};
    const float determinant = glm::determinant(axes);
    if (!(std::abs(determinant) > kMinArea)) {
        return false;
    }
    const glm::vec2 local = glm::inverse(axes) * (point - glm::vec2(toCanvas[3]));
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

} // namespace engine
