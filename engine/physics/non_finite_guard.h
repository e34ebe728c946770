#pragma once

#include <string>
#include <unordered_set>

class btRigidBody;
class btTransform;

namespace engine {

// Keeps NaN and infinity out of the scene: extreme masses or a scale of 0 can make
// the simulation give them back for a body's pose or velocity.
class NonFiniteGuard {
public:
    // True when the body's pose and velocities are finite. Otherwise the body is put
    // back at lastPose (when that is finite) at rest, which is logged once per body.
    bool Check(btRigidBody& object, const btTransform& lastPose, const std::string& name);

private:
    std::unordered_set<const btRigidBody*> reported_;
};

} // namespace engine
