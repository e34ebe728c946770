#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/scene_system.h"
#include "engine/math/ray.h"
#include "engine/physics/argument_check.h"
#include "engine/physics/collision.h"
#include "engine/physics/non_finite_guard.h"

namespace engine {

class Collider;
class Rigidbody;
class Scene;
class Transform;
struct ColliderSlot;

// Wall time spent in the physics steps and in Bullet's own step inside them, so a
// benchmark can tell what the engine adds around the simulation in a real match.
struct StepTimes {
    std::chrono::nanoseconds step{0};
    std::chrono::nanoseconds simulation{0};
    long steps = 0;
};

// The scene's rigid-body world: one Bullet step per fixed physics tick, then the
// trigger and collision hooks of that step in a fixed order. Colliders and bodies
// register themselves on attach; Bullet objects are built lazily from their fields.
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void PhysicsStep(float step) override;

    // The nearest collider whose object's layer is in layerMask (bit n = layer n)
    // along the ray, up to maxDistance scene units; triggers count. Sees every
    // collider where its scene transform puts it now. A zero direction or a distance of 0
    // hits nothing; a ray or distance that is not finite, or a negative distance, is
    // refused and logged.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask);

    // Adds each following step's times to times (nullptr: stops); one test a step while
    // unset. times must outlive the world or be unset first.
    void TimeSteps(StepTimes* times) { times_ = times; }

    // Standard gravity along -y, m/s^2.
    static constexpr float kGravity = 9.81f;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Bullet;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    // Brings Bullet up to date with the components: builds and rebuilds shapes,
    // moves objects, applies roles. With step > 0 it also hands kinematic motion
    // over for a step of that length. After a change to the scene's structure, a body's
    // kinematic flag or the set of colliders and bodies it looks at every collider;
    // otherwise only at those whose settings or chain of transforms changed, and at
    // kinematic ones that must be stopped or put back where the last step left them.
    void Sync(float step);
    void SyncAll(float step);
    // Watches the transforms on every collider's chain and notes which colliders each
    // carries.
    void WatchChains();
    // Marks the colliders on the chains of the transforms set since the last look.
    void MarkChangedChains();
    // Brings one collider up to date unless nothing about it changed.
    void Update(ColliderSlot& slot, float step);
    // Brings one collider up to date for a query against it alone.
    void SyncForQuery(ColliderSlot& slot);
    void LayoutChanged() { layoutChanged_ = true; }
    // Builds the body's Bullet object now if it has none yet.
    void EnsureBuilt(Rigidbody& body);
    Rigidbody* BodyAbove(const Collider& collider) const;

    // The steps of reading one collider and its body, in the order SyncCollider takes
    // them (collider_sync.cpp).
    void SyncCollider(ColliderSlot& slot, float step, bool moved);
    // Builds the shape and object again when what they were built from changed.
    bool Rebuild(ColliderSlot& slot);
    void ReadRoles(ColliderSlot& slot, bool active);
    static void ReadMaterial(ColliderSlot& slot);
    static void ApplyMass(ColliderSlot& slot);
    void PlaceInWorld(ColliderSlot& slot, bool wanted);
    void Configure(ColliderSlot& slot);
    void Insert(ColliderSlot& slot);
    void Extract(ColliderSlot& slot);

    // The steps of placing a collider's object and handing its motion over
    // (collider_pose.cpp).
    // True when the slot's world pose changed since it was last composed.
    bool RefreshPose(ColliderSlot& slot);
    void SyncPose(ColliderSlot& slot, float step, bool moved, bool rebuilt);
    static void ComposeColliderPose(ColliderSlot& slot, bool rebuilt);
    static void RefreshPassDirection(ColliderSlot& slot);
    void PlaceStatic(ColliderSlot& slot);
    void PlaceForQuery(ColliderSlot& slot);
    void HandOverMotion(ColliderSlot& slot, float step);
    void PlaceDynamic(ColliderSlot& slot, bool rebuilt);

    // The steps of a physics step, in order.
    void Step(float step);
    void ApplyMoveTargets();
    void RefreshLists();
    void StartDynamics();
    void Simulate(float step);
    void FinishStep();
    void Dispatch();

    std::optional<RaycastHit> RaycastOne(const Collider& collider, const Ray& ray,
                                         float maxDistance);

    Scene& scene_;
    std::unique_ptr<Bullet> bullet_;
    std::uint64_t nextId_ = 0;
    // Registration order, which fixes every walk and the order of the hooks.
    std::vector<ColliderSlot*> colliders_;
    std::vector<Rigidbody*> bodies_;
    // The colliders at or below each transform on a collider's chain, as of the last full
    // sync.
    std::unordered_map<const Transform*, std::vector<ColliderSlot*>> carried_;
    // What the last full sync saw; a different structure or a set flag asks for another.
    std::uint64_t structureVersion_ = 0;
    bool layoutChanged_ = true;
    std::uint64_t looks_ = 0; // counts the syncs, so each looks at a body's pose once
    bool leftOutReported_ = false;
    NonFiniteGuard nonFinite_;
    ArgumentCheck arguments_;
    StepTimes* times_ = nullptr;
};

} // namespace engine
