#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Decides which collider pairs Bullet looks at: at least one side must belong to a
// rigid body, solids meet only dynamic bodies, and colliders of one body never meet.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

// Kinematic objects get their velocity from the engine, which knows their real motion,
// not from Bullet's guess between two poses.
class KinematicWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void saveKinematicState(btScalar) override {}
};

// Settings shared by the engine's world and the raw one of the benchmark.
void ConfigureWorld(btDiscreteDynamicsWorld& world);

} // namespace engine
