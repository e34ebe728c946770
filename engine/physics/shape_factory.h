#pragma once

#include "engine/physics/collider_slot.h"

#include <glm/vec3.hpp>
#include <string>

namespace engine {

// Builds slot.shape (and slot.triangles, slot.innerRadius, slot.outerRadius) from
// desc at the given absolute scale. convex asks for a hull in place of triangles.
// False with a reason when the description cannot give a shape.
bool BuildShape(ColliderSlot& slot, const ShapeDesc& desc, glm::vec3 scale, bool convex,
                std::string& error);

} // namespace engine
