#pragma once

#include <string_view>

namespace engine {

class SceneObject;

// Object paths name one object per level, separated by "/": "Root/Child/Grandchild".

// Takes path's first name off the front, with its slash: "a/b/c" gives "a" and leaves
// "b/c"; "a" gives "a" and leaves "".
std::string_view TakeFirstName(std::string_view& path);

// The object at path below from, each name matching the first child of that name, active
// or not; from itself for an empty path, nullptr where a name matches no child.
SceneObject* FindBelow(SceneObject& from, std::string_view path);

} // namespace engine
