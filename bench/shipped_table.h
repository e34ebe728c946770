#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/mesh.h"
#include "engine/physics/collider.h"

// The shipped table's physical parts, loaded from its scene file: every collider and
// rigid body as the game has them, described so a benchmark can build them again, in a
// scene of the engine's or directly on Bullet.
namespace shipped {

struct Part {
    engine::ShapeDesc desc;
    std::shared_ptr<engine::Mesh> mesh; // what desc.mesh points at, for a mesh collider
    glm::vec3 scale{1.0f};              // the object's lossy scale
    // The object's pose relative to its body's object, or in the world without a body.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool trigger = false;
    float friction = 0.5f;
    float restitution = 0.0f;
    glm::vec3 passDirection{0.0f}; // world axes, unit length or zero
    int body = -1;                 // index into Table::bodies; -1: static
};

struct Body {
    glm::vec3 position{0.0f}; // world pose of its object at load
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool kinematic = false;
    float mass = 1.0f;
    float drag = 0.0f;
    float rollingResistance = 0.0f;
};

struct Table {
    float step = 0.0f; // the scene's physics step, seconds
    std::vector<Part> parts;
    std::vector<Body> bodies;
    std::string error; // set when the scene did not load
};

// Loads the scene file with the game's components and describes every enabled collider
// of an active object and every rigid body, as they stand before the first frame.
Table Load(const std::string& path);

// Where a kinematic body stands along z at a step, as an offset from where it was
// loaded: each swings at its own rate, as the benchmark's rods do.
float SwingZ(int body, int step, float stepSeconds);
// The ball gets a push every this many steps, toward one of six spots in turn.
constexpr int kKickEvery = 150;
glm::vec3 Kick(glm::vec3 ballPosition, float mass, int n);

} // namespace shipped
