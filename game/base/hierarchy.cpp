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

std::vector<engine::SceneObject*> ActiveWithTagBelow(engine::SceneObject& root,
                                                     std::string_view tag) {
    std::vector<engine::SceneObject*> found;
    root.VisitActiveSubtree([&](engine::SceneObject& object) {
        if (object.Tag() == tag) {
            found.push_back(&object);
        }
        return false;
    });
    return found;
}

} // namespace game
