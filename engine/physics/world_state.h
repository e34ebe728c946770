#pragma once

#include <vector>

#include "engine/physics/bullet_world.h"
#include "engine/physics/collider_slot.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/kinematic_sweep.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/trigger_sweep.h"

namespace engine {

// The Bullet side of the physics world, shared by the files of its steps.
struct PhysicsWorld::Bullet {
    Bullet() {
        ConfigureWorld(world);
        world.getPairCache()->setOverlapFilterCallback(&filter);
    }

    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    ContactTracker contacts;
    KinematicSweep kinematicSweep;
    std::vector<SweptTouch> swept;
    // The colliders in the world in registration order, and those of them a step moves
    // or reports; made again after one goes in or out.
    bool listsStale = true;
    std::vector<ColliderSlot*> kinematics;
    std::vector<ColliderSlot*> dynamics; // dynamic, solid and taking part
    std::vector<ColliderSlot*> moving;   // kinematic or dynamic
    std::vector<ColliderSlot*> triggers;
    // The kinematic colliders handed motion in this step: the others already stand where
    // the last step left them.
    std::vector<ColliderSlot*> handedOver;
    std::vector<ContactEvent> events;
};

} // namespace engine
