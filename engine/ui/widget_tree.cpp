#include "engine/ui/widget_tree.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Below this factor of its own area the rectangle lies flat on the screen: seen edge-on
// (where rounding leaves a trace of width) or scaled to nothing.
constexpr float kMinArea = 1e-6f;

// The rectangle that a widget's children are laid out in: its size now and the size the
// layout was made for. The canvas's origin is its bottom-left corner, a widget's its centre.
struct Frame {
    glm::vec2 size{0.0f};
    glm::vec2 layoutSize{0.0f};
    bool cornerOrigin = false;
};

glm::vec2 AnchorPoint(Anchor anchor) {
    switch (anchor) {
    case Anchor::Center:
        return {0.5f, 0.5f};
    case Anchor::Left:
        return {0.0f, 0.5f};
    case Anchor::Right:
        return {1.0f, 0.5f};
    case Anchor::Bottom:
        return {0.5f, 0.0f};
    case Anchor::Top:
        return {0.5f, 1.0f};
    case Anchor::BottomLeft:
        return {0.0f, 0.0f};
    case Anchor::BottomRight:
        return {1.0f, 0.0f};
    case Anchor::TopLeft:
        return {0.0f, 1.0f};
    case Anchor::TopRight:
        return {1.0f, 1.0f};
    }
    return {0.5f, 0.5f};
}

struct Step {
    WidgetPlacement placement;
    Frame childFrame;
};

// Places an object, with its RectTransform if it has one, in its parent's frame.
Step PlaceIn(const SceneObject& object, const RectTransform* rect, const glm::mat4& parentToScreen,
             const Frame& parent) {
    Step step;
    step.placement.parentToScreen = parentToScreen;
    step.childFrame = parent;
    if (rect) {
        const glm::vec2 growth = parent.size - parent.layoutSize;
        const glm::vec2 origin = parent.cornerOrigin ? glm::vec2(0.0f) : glm::vec2(0.5f);
        const glm::vec2 anchor = rect->Stretch() ? glm::vec2(0.5f) : AnchorPoint(rect->GetAnchor());
        step.placement.anchorShift = (anchor - origin) * growth;
        step.placement.size = rect->Size() + (rect->Stretch() ? growth : glm::vec2(0.0f));
        step.childFrame = {step.placement.size, rect->Size(), false};
    }
    step.placement.toScreen =
        parentToScreen *
        glm::translate(glm::mat4(1.0f), glm::vec3(step.placement.anchorShift, 0.0f)) *
        object.GetTransform().LocalMatrix();
    return step;
}

// A canvas's own object: scaled to the screen, its children laid out in canvas units.
Step PlaceCanvas(const Canvas& canvas) {
    Step step;
    const float scale = canvas.ScaleFactor();
    step.placement.toScreen = glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f));
    step.placement.size = canvas.Size();
    step.childFrame = {canvas.Size(), canvas.LayoutSize(), true};
    return step;
}

} // namespace

// The nodes of one tree in draw order: the object, then its children depth first.
struct WidgetCache::Finder {
    std::vector<Entry>& entries;

    void Visit(SceneObject& object, const Canvas* canvas, int parent) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        if (const Canvas* own = object.GetComponent<Canvas>()) {
            if (!own->Enabled()) {
                return;
            }
            canvas = own;
            parent = -1;
        }
        if (canvas) {
            entries.push_back({canvas, &object, object.GetComponent<RectTransform>(), parent});
            parent = static_cast<int>(entries.size()) - 1;
        }
        for (const Transform* child : object.GetTransform().Children()) {
            Visit(child->Owner(), canvas, parent);
        }
    }
};

void WidgetCache::Find(const Scene& scene) {
    entries_.clear();
    Finder finder{entries_};
    for (SceneObject* root : scene.Roots()) {
        finder.Visit(*root, nullptr, -1);
    }
}

const std::vector<WidgetNode>& WidgetCache::Collect(const Scene& scene) {
    if (version_ != scene.StructureVersion()) {
        Find(scene);
        version_ = scene.StructureVersion();
    }
    // Parents come before their children, so each is placed from one already placed.
    std::vector<Frame> frames(entries_.size());
    nodes_.resize(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        const auto parent = static_cast<std::size_t>(entry.parent);
        const Step step = entry.parent < 0 ? PlaceCanvas(*entry.canvas)
                                           : PlaceIn(*entry.object, entry.rect,
                                                     nodes_[parent].toScreen, frames[parent]);
        frames[i] = step.childFrame;
        nodes_[i] = {entry.canvas, entry.object, step.placement.toScreen, step.placement.size};
    }
    return nodes_;
}

std::vector<WidgetNode> CollectWidgets(const Scene& scene) {
    WidgetCache cache;
    return cache.Collect(scene);
}

std::optional<WidgetPlacement> PlaceWidget(const SceneObject& object) {
    // The chain from the nearest canvas down to the object.
    std::vector<const SceneObject*> chain;
    const Canvas* canvas = nullptr;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        chain.push_back(&t->Owner());
        if ((canvas = t->Owner().GetComponent<Canvas>())) {
            break;
        }
    }
    if (!canvas) {
        return std::nullopt;
    }
    Step step = PlaceCanvas(*canvas);
    for (auto below = chain.rbegin() + 1; below != chain.rend(); ++below) {
        step = PlaceIn(**below, (*below)->GetComponent<RectTransform>(), step.placement.toScreen,
                       step.childFrame);
    }
    return step.placement;
}

std::array<glm::vec2, 4> ScreenCorners(const glm::mat4& toScreen, glm::vec2 size) {
    const glm::vec2 half = size * 0.5f;
    const glm::vec2 local[4] = {
        {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    std::array<glm::vec2, 4> corners;
    for (int i = 0; i < 4; ++i) {
        corners[i] = glm::vec2(toScreen * glm::vec4(local[i], 0.0f, 1.0f));
    }
    return corners;
}

bool RectContains(const glm::mat4& toScreen, glm::vec2 size, glm::vec2 point) {
    // The widget's plane seen straight on: screen = axes * local + origin.
    const glm::mat2 axes{glm::vec2(toScreen[0]), glm::vec2(toScreen[1])};
    const float determinant = glm::determinant(axes);
    if (!(std::abs(determinant) > kMinArea)) {
        return false;
    }
    const glm::vec2 local = glm::inverse(axes) * (point - glm::vec2(toScreen[3]));
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

} // namespace engine
