#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class RectTransform;
class Scene;
class SceneObject;

// An active object below an enabled canvas, how its local space maps to screen pixels,
// and its widget size after stretching (zero without a RectTransform).
struct WidgetNode {
    const Canvas* canvas = nullptr;
    SceneObject* object = nullptr;
    glm::mat4 toScreen{1.0f};
    glm::vec2 size{0.0f};
};

// Every widget node in draw order: trees in scene order, each depth first in child
// order, so a later node draws over an earlier one. A canvas's own object comes first in
// its tree; a canvas further down starts a tree of its own. Objects under no canvas, under
// an inactive object or under a disabled canvas are left out.
std::vector<WidgetNode> CollectWidgets(const Scene& scene);

// CollectWidgets kept from frame to frame: which objects are nodes is found again only
// after the scene's structure changed (Scene::StructureVersion); where they are is worked
// out at every call, as widgets move and the screen changes size.
class WidgetCache {
public:
    const std::vector<WidgetNode>& Collect(const Scene& scene);

private:
    struct Entry {
        const Canvas* canvas = nullptr;
        SceneObject* object = nullptr;
        // Components are added only with a new structure version, so it is looked up once.
        const RectTransform* rect = nullptr;
        int parent = -1; // the entry placed above it; -1 for a canvas's own object
    };

    struct Finder;
    void Find(const Scene& scene);

    std::uint64_t version_ = 0;
    std::vector<Entry> entries_;
    std::vector<WidgetNode> nodes_;
};

// Where one widget sits, active or not: its node's mapping and size, its parent's mapping
// to the screen and the shift its anchor adds to its local position (layout units).
struct WidgetPlacement {
    glm::mat4 toScreen{1.0f};
    glm::mat4 parentToScreen{1.0f};
    glm::vec2 anchorShift{0.0f};
    glm::vec2 size{0.0f};
};

// The placement of an object below a canvas; none when no canvas is on it or above it.
std::optional<WidgetPlacement> PlaceWidget(const SceneObject& object);

// The corners of a rectangle of the given size centred on the node's origin, in screen
// pixels: bottom-left, bottom-right, top-right, top-left before any turn.
std::array<glm::vec2, 4> ScreenCorners(const glm::mat4& toScreen, glm::vec2 size);

// Whether a screen point lies on that rectangle, edges included. A rectangle seen edge-on
// or scaled to nothing contains no point.
bool RectContains(const glm::mat4& toScreen, glm::vec2 size, glm::vec2 point);

} // namespace engine
