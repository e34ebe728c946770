#pragma once

#include <vector>

#include "engine/core/scene_object.h"

namespace game {

// The transforms of the object and its active descendants, the object's own first, then
// depth first in child order.
std::vector<engine::Transform*> ActiveTransformsBelow(engine::SceneObject& root);

} // namespace game
