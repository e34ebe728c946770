/*
 * Tests a body's pose and velocities after a step and, if a component is NaN or infinite, resets
 * the body to rest at its last pose.
 */
#include "engine/physics/non_finite_guard.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"

namespace engine {

namespace {

bool Finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool Finite(const btTransform& pose) {
    const btMatrix3x3& basis = pose.getBasis();
    return Finite(pose.getOrigin()) && Finite(basis[0]) && Finite(basis[1]) && Finite(basis[2]);
}

} // namespace

bool NonFiniteGuard::Check(btRigidBody& object, const btTransform& lastPose,
                           const std::string& name) {
    if (Finite(object.getWorldTransform()) && Finite(object.getLinearVelocity()) &&
        Finite(object.getAngularVelocity())) {
        return true;
    }
    // insert reports whether the address was new, so a body that fails at step after step is
    // logged the first time and still reset each time.
    if (reported_.insert(&object).second) {
        Log::Error(name + ": the physics gave a non-finite pose or velocity; the body is put "
                          "back at rest");
    }
    if (Finite(lastPose)) {
        object.setWorldTransform(lastPose);
        object.setInterpolationWorldTransform(lastPose);
    }
    object.setLinearVelocity(btVector3(0, 0, 0));
    object.setAngularVelocity(btVector3(0, 0, 0));
    object.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    object.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    object.clearForces();
    // Still false when lastPose was not finite either and the current pose is the bad part, so the
    // caller must not copy the pose.
    return Finite(object.getWorldTransform());
}

} // namespace engine
