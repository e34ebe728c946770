#pragma once

#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace game {

// The transforms of the object and its active descendants, the object's own first, then
// depth first in child order.
std::vector<engine::Transform*> ActiveTransformsBelow(engine::SceneObject& root);

// The nearest of the object and its ancestors with that tag; nullptr when none has it.
engine::SceneObject* TaggedAbove(engine::SceneObject& object, std::string_view tag);

// The object and its active descendants with that tag, in the same order.
std::vector<engine::SceneObject*> ActiveWithTagBelow(engine::SceneObject& root,
                                                     std::string_view tag);

} // namespace game
