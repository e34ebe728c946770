/*
 * Searches the scene tree, downward through active objects or upward through parents.
 */
#include "game/base/hierarchy.h"

namespace game {

std::vector<engine::Transform*> ActiveTransformsBelow(engine::SceneObject& root) {
    std::vector<engine::Transform*> transforms;
    root.VisitActiveSubtree([&](engine::SceneObject& object) {
        transforms.push_back(&object.GetTransform());
        // False keeps the walk going, so the whole active subtree is collected.
        return false;
    });
    return transforms;
}

engine::SceneObject* TaggedAbove(engine::SceneObject& object, std::string_view tag) {
    // Starts at the object itself, so its own tag wins over an ancestor's; parents are followed
    // without checking whether they are active.
    for (engine::SceneObject* at = &object; at; at = at->Parent()) {
        if (at->Tag() == tag) {
            return at;
        }
    }
    return nullptr;
}

std::vector<engine::SceneObject*> ActiveWithTagBelow(engine::SceneObject& root,
                                                     std::string_view tag) {
    std::vector<engine::SceneObject*> found;
    root.VisitActiveSubtree([&](engine::SceneObject& object) {
        // An object without the tag is left out, but the walk still goes on below it.
        if (object.Tag() == tag) {
            found.push_back(&object);
        }
        return false;
    });
    return found;
}

} // namespace game
