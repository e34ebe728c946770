#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class Scene;
class SceneObject;

// An active object below an enabled canvas, and how its local space maps to the
// canvas's pixels.
struct WidgetNode {
    const Canvas* canvas = nullptr;
    SceneObject* object = nullptr;
    glm::mat4 toCanvas{1.0f};
};

// Every widget node in draw order: trees in scene order, each depth first in child
// order, so a later node draws over an earlier one. A canvas's own object comes first in
// its tree; a canvas further down starts a tree of its own. Objects under no canvas, under
// an inactive object or under a disabled canvas are left out.
std::vector<WidgetNode> CollectWidgets(const Scene& scene);

// The corners of a rectangle of the given size centred on the node's origin, in canvas
// pixels: bottom-left, bottom-right, top-right, top-left before any turn.
std::array<glm::vec2, 4> CanvasCorners(const glm::mat4& toCanvas, glm::vec2 size);

// Whether a canvas point lies on that rectangle, edges included. A rectangle seen edge-on
// or scaled to nothing contains no point.
bool RectContains(const glm::mat4& toCanvas, glm::vec2 size, glm::vec2 point);

} // namespace engine
