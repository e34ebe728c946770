/*
 * Builds small physics scenes, steps them and records contact hooks as text. TestWorld owns the
 * scene and hands out references to the objects it adds; a ContactLog attached to one of them
 * fills up while Steps runs. PhysicsTest gives each test its own world, and a test may create
 * further TestWorld objects itself.
 */
#pragma once

#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::testing_physics {

constexpr float kBallRadius = 0.0175f;
constexpr float kBallMass = 0.026f;

// Writes every hook it gets as "<hook> <other object's name>".
struct ContactLog : Component {
    // Kept in order of arrival; tests clear it to drop contacts from the set-up.
    std::vector<std::string> lines;
    void OnTriggerEntry(Collider& other) override { Add("trigger entry", other.Owner()); }
    void OnTriggerExit(Collider& other) override { Add("trigger exit", other.Owner()); }
    // otherObject must not be null. A collider on a child is logged under the child's name, such
    // as Figure rather than its parent Rod.
    void OnCollisionEntry(const Collision& c) override { Add("collision entry", *c.otherObject); }
    void OnCollisionStay(const Collision& c) override { Add("collision stay", *c.otherObject); }
    void OnCollisionExit(const Collision& c) override { Add("collision exit", *c.otherObject); }
    void Add(const char* hook, const SceneObject& other) {
        lines.push_back(std::string(hook) + " " + other.Name());
    }
    // The lines about every object but the one named.
    std::vector<std::string> Without(const std::string& name) const {
        std::vector<std::string> kept;
        for (const std::string& line : lines) {
            // The leading space makes the whole name match: "Floor" does not drop a line ending in
            // "SubFloor".
            if (!line.ends_with(" " + name)) {
                kept.push_back(line);
            }
        }
        return kept;
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

// A scene with builders for the small worlds the tests need.
class TestWorld {
public:
    explicit TestWorld(float step = 0.01f) : scene(SceneSettings{.physicsStep = step}) {}

    SceneObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                     SceneObject* parent = nullptr) {
        SceneObject& object = scene.CreateObject(name, parent);
        // The position is relative to the parent if there is one. Without a Rigidbody the box is
        // static.
        object.GetTransform().SetLocalPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }

    // A ball of the game's size and mass.
    SceneObject& Ball(glm::vec3 position, const std::string& name = "Ball") {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Rigidbody>().SetMass(kBallMass);
        object.AddComponent<SphereCollider>().SetRadius(kBallRadius);
        return object;
    }

    // A 2 m square floor whose top face is at y = 0.
    SceneObject& Floor() { return Box("Floor", {0, -0.05f, 0}, {2, 0.1f, 2}); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            // Ticking by exactly the physics step makes count the number of steps simulated.
            scene.Tick(scene.Settings().physicsStep);
        }
    }

    // The object must have its own Rigidbody: Ball adds one, Box does not.
    static Rigidbody& Body(SceneObject& object) { return *object.GetComponent<Rigidbody>(); }

    Scene scene;
};

class PhysicsTest : public ::testing::Test, public TestWorld {};

} // namespace engine::testing_physics
