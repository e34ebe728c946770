/*
 * Resolves slash-separated names level by level through the transform tree, shrinking the caller's
 * view as each name is used.
 */
#include "engine/core/object_path.h"

#include "engine/core/scene_object.h"

namespace engine {

std::string_view TakeFirstName(std::string_view& path) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // Without the npos test, slash + 1 would wrap to 0 and path would never get shorter. "a/"
    // gives "a" and an empty rest.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return name;
}

SceneObject* FindBelow(SceneObject& from, std::string_view path) {
    SceneObject* current = &from;
    while (current && !path.empty()) {
        const std::string_view name = TakeFirstName(path);
        SceneObject* next = nullptr;
        for (const Transform* child : current->GetTransform().Children()) {
            if (child->Owner().Name() == name) {
                next = &child->Owner();
                break;
            }
        }
        current = next;
    }
    return current;
}

} // namespace engine
