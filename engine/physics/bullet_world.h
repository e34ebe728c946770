#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Decides which collider pairs Bullet looks at, so no narrowphase runs for a pair that
// can neither push nor report: solids meet only dynamic bodies, triggers meet dynamic
// bodies and the colliders of bodies that are dynamic part of the time (a held ball),
// and colliders of one body never meet.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

// Bullet's dispatcher, with one-way solids: a pair that passes through pushes nothing,
// neither in the solver nor in continuous detection, which both ask this.
class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsResponse(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

// Bullet's world with kinematic velocities left to the engine, which knows their real
// motion rather than guessing it from two poses.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // The contacts continuous detection predicted in the last step, one per fast body
    // that would have reached something.
    const btAlignedObjectArray<btPersistentManifold*>& PredictiveManifolds() const {
        return m_predictiveManifolds;
    }

protected:
    void saveKinematicState(btScalar) override {}
};

// Bullet stops a fast body at what continuous detection saw ahead of it, but with no
// restitution: a hard shot would die against a wall. Gives each body that arrived at
// such a contact in the last step the rebound its restitution asks for. startVelocity
// gives each collider's velocity before the step.
void RestoreFastBounces(const DynamicsWorld& world);

// Settings shared by the engine's world and the raw one of the benchmark.
void ConfigureWorld(btDiscreteDynamicsWorld& world);

} // namespace engine
