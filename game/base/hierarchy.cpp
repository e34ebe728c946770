#include "game/base/hierarchy.h"

namespace game {

std::vector<engine::Transform*> ActiveTransformsBelow(engine::SceneObject& root) {
    std::vector<engine::Transform*> transforms;
    root.VisitActiveSubtree([&](engine::SceneObject& object) {
        transforms.push_back(&object.GetTransform());
        return false;
    });
    return transforms;
}

} // namespace game
