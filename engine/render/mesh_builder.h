#pragma once

#include <glm/vec3.hpp>

#include "engine/core/mesh.h"

namespace engine {

// Meshes centred on the origin, with unit normals and uvs. Sizes are scene units, taken
// by their magnitude; a size of zero gives flat or empty triangles, never an error.

// Each face maps the whole texture, upright when seen from outside; the top face has u
// along +x and v along +z.
Mesh BuildBox(glm::vec3 size);
// u runs once around the y axis, v from the bottom (0) to the top (1).
Mesh BuildSphere(float radius);
// Along y; height includes both caps. A height below two radii gives a sphere.
Mesh BuildCapsule(float radius, float height);
// Along y, with flat caps.
Mesh BuildCylinder(float radius, float height);
// A table-football figure standing along y from -height/2 (sole) to +height/2 (top of
// the head), facing +z: head, body, arms, legs and the foot it kicks with, which reaches
// furthest toward +z.
Mesh BuildFigure(float height);

} // namespace engine
