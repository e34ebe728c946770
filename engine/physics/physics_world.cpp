#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include <LinearMath/btTransformUtil.h>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider_slot.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/kinematic_sweep.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_factory.h"
#include "engine/physics/trigger_sweep.h"

namespace engine {

namespace {

// Below these a dynamic body may fall asleep (m/s, rad/s); Bullet's defaults would
// freeze a slowly rolling ball.
constexpr btScalar kSleepLinear = 0.005f;
constexpr btScalar kSleepAngular = 0.05f;

// What one step may cost whatever a scene asks for: fully overlapping colliders cost
// the broadphase a test per pair, and every pair with a dynamic body keeps a contact
// manifold. The table has under 100 colliders and one dynamic body.
constexpr std::size_t kMaxColliders = 2048;
constexpr std::size_t kMaxDynamicBodies = 64;

float ValidMass(const ColliderSlot& slot, float requested) {
    if (std::isfinite(requested) && requested > 0.0f) {
        return requested;
    }
    if (requested != slot.requestedMass) {
        Log::Warning(slot.collider.Name() + " rigid body mass " + std::to_string(requested) +
                     " is not positive; using 1");
    }
    return 1.0f;
}

class LayerRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask)
        : ClosestRayResultCallback(from, to), mask_(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderSlot* slot =
            SlotOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return slot && slot->participates && ((mask_ >> slot->collider.Owner().Layer()) & 1u) != 0;
    }

private:
    std::uint32_t mask_;
};

} // namespace

namespace {

struct Box {
    btVector3 min;
    btVector3 max;
    bool Overlaps(const Box& other) const {
        return min.x() <= other.max.x() && other.min.x() <= max.x() && min.y() <= other.max.y() &&
               other.min.y() <= max.y() && min.z() <= other.max.z() && other.min.z() <= max.z();
    }
};

// A dynamic body and the box it may cover during the coming step, and a sphere around
// that box for a cheaper first test.
struct SweptBody {
    const ColliderSlot* slot;
    Box box;
    btVector3 center;
    btScalar radius;
};

} // namespace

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
    std::vector<SweptTouch> swept;
    std::vector<SweptBody> sweptBodies;
    // The colliders in the world in registration order, and those of them a step moves
    // or reports; made again after one goes in or out.
    bool listsStale = true;
    std::vector<ColliderSlot*> kinematics;
    std::vector<ColliderSlot*> dynamics; // dynamic, solid and taking part
    std::vector<ColliderSlot*> moving;   // kinematic or dynamic
    std::vector<ColliderSlot*> triggers;
    std::vector<ContactEvent> events;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), bullet_(std::make_unique<Bullet>()) {}

// Colliders and bodies unregister before the systems go, so nothing is left here.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& collider) {
    collider.slot_ = std::make_unique<ColliderSlot>(collider, collider.GetTransform(), nextId_++);
    colliders_.push_back(collider.slot_.get());
    layoutChanged_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderSlot* slot = collider.slot_.get();
    Extract(*slot);
    bullet_->contacts.Forget(*slot);
    std::erase(colliders_, slot);
    layoutChanged_ = true;
    for (Rigidbody* body : bodies_) {
        if (body->carrier_ == slot) {
            body->carrier_ = nullptr;
        }
    }
}

void PhysicsWorld::Add(Rigidbody& body) {
    bodies_.push_back(&body);
    layoutChanged_ = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    std::erase(bodies_, &body);
    layoutChanged_ = true;
    for (ColliderSlot* slot : colliders_) {
        if (slot->body == &body) {
            slot->body = nullptr;
        }
    }
}

Rigidbody* PhysicsWorld::BodyAbove(const Collider& collider) const {
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
        for (Rigidbody* body : bodies_) {
            if (&body->Owner() == &t->Owner()) {
                return body;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::EnsureBuilt(Rigidbody& body) {
    const BodyRole wanted = body.isKinematic_ ? BodyRole::Kinematic : BodyRole::Dynamic;
    if (!body.carrier_ || !body.carrier_->object || body.carrier_->role != wanted) {
        Sync(0.0f);
    }
}

void PhysicsWorld::Insert(ColliderSlot& slot) {
    Configure(slot);
    bullet_->world.addRigidBody(slot.object.get(), btBroadphaseProxy::AllFilter,
                                btBroadphaseProxy::AllFilter);
    slot.inWorld = true;
    slot.insertedRole = slot.role;
    slot.insertedTrigger = slot.trigger;
    slot.insertedParticipates = slot.participates;
    slot.insertedSwitchable = slot.switchable;
    bullet_->listsStale = true;
}

void PhysicsWorld::Extract(ColliderSlot& slot) {
    if (slot.inWorld) {
        bullet_->world.removeRigidBody(slot.object.get());
        slot.inWorld = false;
        bullet_->listsStale = true;
    }
}

void PhysicsWorld::Configure(ColliderSlot& slot) {
    btRigidBody& object = *slot.object;
    const btVector3 zero(0, 0, 0);
    if (slot.role == BodyRole::Dynamic) {
        const float mass = ValidMass(slot, slot.body->mass_);
        btVector3 inertia;
        slot.shape->calculateLocalInertia(mass, inertia);
        object.setMassProps(mass, inertia);
        object.updateInertiaTensor();
        slot.requestedMass = slot.body->mass_;
        object.setSleepingThresholds(kSleepLinear, kSleepAngular);
        object.setCcdMotionThreshold(0.5f * slot.innerRadius);
        object.setCcdSweptSphereRadius(0.9f * slot.innerRadius);
    } else {
        object.setMassProps(0, zero);
        object.setLinearVelocity(zero);
        object.setAngularVelocity(zero);
        object.setCcdMotionThreshold(0);
    }
    int flags = object.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (slot.role == BodyRole::Kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (slot.trigger || !slot.participates) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    object.forceActivationState(slot.role == BodyRole::Kinematic ? DISABLE_DEACTIVATION
                                                                 : ACTIVE_TAG);
    object.setDeactivationTime(0);
}

void PhysicsWorld::Sync(float step) {
    ++looks_;
    if (layoutChanged_ || structureVersion_ != scene_.StructureVersion()) {
        SyncAll(step);
        return;
    }
    for (ColliderSlot* slot : colliders_) {
        Update(*slot, step);
    }
}

void PhysicsWorld::SyncAll(float step) {
    layoutChanged_ = false;
    structureVersion_ = scene_.StructureVersion();
    std::unordered_map<const SceneObject*, Rigidbody*> bodyOn;
    for (Rigidbody* body : bodies_) {
        body->carrier_ = nullptr;
        body->pose_.Forget();
        bodyOn.emplace(&body->Owner(), body);
    }
    // In registration order, so the first collider on a body's object carries it, and
    // the first colliders and bodies stay in when a scene asks for too many.
    std::size_t colliders = 0;
    std::size_t dynamics = 0;
    for (ColliderSlot* slot : colliders_) {
        Rigidbody* body = nullptr;
        for (const Transform* t = &slot->transform; t && !body; t = t->Parent()) {
            const auto found = bodyOn.find(&t->Owner());
            body = found == bodyOn.end() ? nullptr : found->second;
        }
        slot->body = body;
        if (body && &body->Owner() == &slot->collider.Owner() && !body->carrier_) {
            body->carrier_ = slot;
        }
        const bool dynamic = body && body->carrier_ == slot && !body->isKinematic_;
        slot->leftOut = ++colliders > kMaxColliders || (dynamic && ++dynamics > kMaxDynamicBodies);
        if (slot->leftOut && !leftOutReported_) {
            leftOutReported_ = true;
            Log::Error(slot->collider.Owner().Path() +
                       " and what follows it stay out of the physics: a scene may hold " +
                       std::to_string(kMaxColliders) + " colliders and " +
                       std::to_string(kMaxDynamicBodies) + " dynamic bodies");
        }
        slot->local.Forget();
        slot->worldKnown = false;
        SyncCollider(*slot, step, false);
    }
}

void PhysicsWorld::Update(ColliderSlot& slot, float step) {
    if (slot.settingsChanged) {
        SyncCollider(slot, step, false);
        return;
    }
    const bool moved = RefreshPose(slot);
    if (moved && glm::abs(slot.world.scale) != slot.scale) {
        SyncCollider(slot, step, true); // the shape follows the scale
        return;
    }
    if (!slot.object) {
        return;
    }
    // A kinematic collider that stays still must still lose the speed of its last step
    // and go back to where that step left it.
    const bool restart = step > 0.0f && slot.role == BodyRole::Kinematic &&
                         (slot.moving || slot.placedForQuery || slot.fresh);
    if (moved || restart) {
        SyncPose(slot, step, moved, false);
    }
}

void PhysicsWorld::SyncForQuery(ColliderSlot& slot) {
    if (layoutChanged_ || structureVersion_ != scene_.StructureVersion()) {
        Sync(0.0f);
        return;
    }
    ++looks_;
    Update(slot, 0.0f);
}

bool PhysicsWorld::RefreshPose(ColliderSlot& slot) {
    const Transform& transform = slot.transform;
    Rigidbody* body = slot.body;
    if (!body) {
        if (slot.local.Refresh(transform, nullptr) || !slot.worldKnown) {
            slot.world = slot.local.Get();
            slot.worldKnown = true;
            return true;
        }
        return false;
    }
    // The body's pose is composed once for all the colliders that move with it.
    const Transform& top = body->GetTransform();
    if (body->poseLook_ != looks_) {
        body->pose_.Refresh(top, nullptr);
        body->poseLook_ = looks_;
    }
    const bool own = &transform == &top;
    const bool below = !own && slot.local.Refresh(transform, &top);
    if (!below && slot.worldKnown && slot.bodySerial == body->pose_.Serial()) {
        return false;
    }
    slot.bodySerial = body->pose_.Serial();
    const ChainPose& bodyPose = body->pose_.Get();
    if (own) {
        slot.world = bodyPose;
    } else if (!below && slot.worldKnown && slot.bodyTurns == body->pose_.Turns()) {
        // A rod sliding without turning carries its figures by the same offsets.
        slot.world.position = bodyPose.position + slot.bodyOffset;
    } else {
        slot.bodyOffset = Offset(bodyPose, slot.local.Get().position);
        slot.bodyTurns = body->pose_.Turns();
        slot.world = Compose(bodyPose, slot.local.Get());
    }
    slot.worldKnown = true;
    return true;
}

void PhysicsWorld::SyncCollider(ColliderSlot& slot, float step, bool moved) {
    Collider& collider = slot.collider;
    Rigidbody* body = slot.body;
    const bool carrier = body && body->carrier_ == &slot;
    slot.role = !body                            ? BodyRole::Static
                : carrier && !body->isKinematic_ ? BodyRole::Dynamic
                                                 : BodyRole::Kinematic;
    slot.settingsChanged = false;

    moved = RefreshPose(slot) || moved;
    const glm::vec3 scale = glm::abs(slot.world.scale);
    const ShapeDesc desc = collider.Describe();
    // Bullet moves only convex shapes: a dynamic mesh is its hull.
    const bool convex = slot.role == BodyRole::Dynamic && desc.kind == ShapeDesc::Kind::Mesh;
    bool rebuilt = false;
    if (!slot.built || desc != slot.desc || scale != slot.scale || convex != slot.convex) {
        Extract(slot);
        std::string problem;
        slot.shapeValid = BuildShape(slot, desc, scale, convex, problem);
        if (!problem.empty()) {
            const std::string line = collider.Owner().Path() + " collider " + problem;
            slot.shapeValid ? Log::Warning(line) : Log::Error(line);
        }
        slot.built = true;
        slot.desc = desc;
        slot.scale = scale;
        slot.convex = convex;
        if (!slot.shapeValid) {
            slot.object.reset();
        } else if (slot.object) {
            slot.object->setCollisionShape(slot.shape.get());
        } else {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, slot.shape.get());
            slot.object = std::make_unique<btRigidBody>(info);
            slot.object->setUserPointer(&slot);
            if (slot.role == BodyRole::Dynamic) {
                slot.object->setLinearVelocity(ToBullet(body->velocity_));
            }
        }
        slot.fresh = true;
        rebuilt = true;
    }

    const bool active = collider.Owner().ActiveInHierarchy();
    if (slot.role == BodyRole::Dynamic && !body->mayTurnDynamic_) {
        // The body's colliders meet triggers differently now: look at them all again.
        body->mayTurnDynamic_ = true;
        layoutChanged_ = true;
    }
    slot.switchable = body && body->mayTurnDynamic_;
    slot.trigger = collider.isTrigger_;
    slot.participates = slot.object && active && collider.Enabled() && !slot.leftOut;
    if (!slot.object) {
        slot.inWorld = false;
        return;
    }
    btRigidBody& object = *slot.object;
    const bool wantInWorld =
        !slot.leftOut && active && (collider.Enabled() || slot.role == BodyRole::Dynamic);
    if (slot.inWorld && (slot.role != slot.insertedRole || slot.trigger != slot.insertedTrigger ||
                         slot.participates != slot.insertedParticipates ||
                         slot.switchable != slot.insertedSwitchable)) {
        Extract(slot);
        rebuilt = true;
    }

    if (collider.passDirection_ != slot.passLocal) {
        slot.passKnown = false;
    }
    if (object.getFriction() != collider.friction_) {
        object.setFriction(collider.friction_);
    }
    if (object.getRestitution() != collider.restitution_) {
        object.setRestitution(collider.restitution_);
    }
    if (slot.role == BodyRole::Dynamic) {
        if (slot.inWorld && body->mass_ != slot.requestedMass) {
            const float mass = ValidMass(slot, body->mass_);
            btVector3 inertia;
            slot.shape->calculateLocalInertia(mass, inertia);
            object.setMassProps(mass, inertia);
            object.updateInertiaTensor();
            slot.requestedMass = body->mass_;
        }
        object.setDamping(body->drag_, 0);
        object.setRollingFriction(body->rollingResistance_);
    }
    SyncPose(slot, step, moved, rebuilt);

    if (wantInWorld && !slot.inWorld) {
        slot.fresh = true;
        Insert(slot);
        if (slot.role == BodyRole::Kinematic) {
            slot.pose = slot.colliderPose;
        }
    } else if (!wantInWorld && slot.inWorld) {
        Extract(slot);
    }
}

void PhysicsWorld::SyncPose(ColliderSlot& slot, float step, bool moved, bool rebuilt) {
    Collider& collider = slot.collider;
    Rigidbody* body = slot.body;
    btRigidBody& object = *slot.object;
    const ChainPose& world = slot.world;
    if (rebuilt || moved || !slot.poseKnown) {
        // Most colliders slide without turning and sit on their object's origin.
        const bool turned = !slot.poseKnown || world.rotation != slot.objectRotation;
        if (turned) {
            slot.colliderPose.setRotation(ToBullet(world.rotation));
            slot.turnedSincePose = true;
            slot.objectRotation = world.rotation;
            slot.passKnown = slot.passKnown && collider.passDirection_ == glm::vec3(0.0f);
        }
        if (turned || rebuilt || world.scale != slot.objectScale) {
            slot.centerOffset = world.rotation * (world.scale * slot.desc.center);
        }
        slot.objectScale = world.scale;
        slot.colliderPose.setOrigin(ToBullet(slot.desc.center == glm::vec3(0.0f)
                                                 ? world.position
                                                 : world.position + slot.centerOffset));
        slot.poseKnown = true;
    }
    if (!slot.passKnown) {
        const glm::vec3 pass = world.rotation * collider.passDirection_;
        slot.passDirection =
            glm::length(pass) > 0.0f ? ToBullet(glm::normalize(pass)) : btVector3(0, 0, 0);
        object.setUserIndex(slot.passDirection.isZero() ? 0 : kOneWayMark);
        slot.passLocal = collider.passDirection_;
        slot.passKnown = true;
    }
    const btTransform& pose = slot.colliderPose;
    switch (slot.role) {
    case BodyRole::Static:
        slot.startVelocity.setZero();
        if (!SamePose(object.getWorldTransform(), pose)) {
            object.setWorldTransform(pose);
            object.setInterpolationWorldTransform(pose);
            if (slot.inWorld) {
                bullet_->world.updateSingleAabb(&object);
            }
        }
        break;
    case BodyRole::Kinematic: {
        if (step <= 0.0f) {
            // A query sees it where its transform is now.
            if (!SamePose(object.getWorldTransform(), pose)) {
                object.setWorldTransform(pose);
                if (slot.inWorld) {
                    bullet_->world.updateSingleAabb(&object);
                }
            }
            slot.placedForQuery = true;
            break;
        }
        // A step sees it where the step starts, as it sees the dynamic bodies, moving
        // with the speed that reaches the target.
        btVector3 linear(0, 0, 0);
        btVector3 angular(0, 0, 0);
        const bool restart = slot.fresh || !slot.inWorld || body->teleported_;
        if (restart) {
            slot.pose = pose;
        } else if (!slot.turnedSincePose || slot.pose.getBasis() == pose.getBasis()) {
            linear = (pose.getOrigin() - slot.pose.getOrigin()) / step;
        } else {
            btTransformUtil::calculateVelocity(slot.pose, pose, step, linear, angular);
        }
        // The last step left it at its pose; only a restart or a query moved it since.
        if (restart || slot.placedForQuery) {
            object.setWorldTransform(slot.pose);
            object.setInterpolationWorldTransform(slot.pose);
        }
        object.setLinearVelocity(linear);
        object.setAngularVelocity(angular);
        slot.startVelocity = linear;
        slot.moving = !linear.isZero() || !angular.isZero();
        slot.placedForQuery = false;
        break;
    }
    case BodyRole::Dynamic: {
        const Transform& transform = slot.transform;
        const bool written = body->poseWritten_ &&
                             transform.LocalPosition() == body->writtenPosition_ &&
                             transform.LocalRotation() == body->writtenRotation_;
        if (rebuilt || !written) {
            object.setWorldTransform(pose);
            object.setInterpolationWorldTransform(pose);
            object.activate(true);
            if (slot.inWorld) {
                bullet_->world.updateSingleAabb(&object);
            }
            body->writtenPosition_ = transform.LocalPosition();
            body->writtenRotation_ = transform.LocalRotation();
            body->poseWritten_ = true;
        }
        break;
    }
    }
}

void PhysicsWorld::ApplyMoveTargets() {
    for (Rigidbody* body : bodies_) {
        if (body->moveTarget_) {
            body->Owner().GetTransform().SetPosition(*body->moveTarget_);
            body->moveTarget_.reset();
        }
    }
}

void PhysicsWorld::PhysicsStep(float step) {
    if (!(step > 0.0f)) {
        return;
    }
    ApplyMoveTargets();
    Sync(step);

    RefreshLists();
    for (ColliderSlot* slot : bullet_->moving) {
        if (slot->role == BodyRole::Dynamic) {
            slot->startVelocity = slot->object->getLinearVelocity();
            slot->pose = slot->object->getWorldTransform();
            slot->turnedSincePose = true;
        }
    }
    for (Rigidbody* body : bodies_) {
        ColliderSlot* carrier = body->carrier_;
        if (carrier && carrier->inWorld && carrier->role == BodyRole::Dynamic &&
            body->pendingForce_ != glm::vec3(0.0f)) {
            carrier->object->applyCentralForce(ToBullet(body->pendingForce_));
            carrier->object->activate(true);
        }
        body->pendingForce_ = glm::vec3(0.0f);
    }

    SweepKinematics(step);
    bullet_->world.stepSimulation(step, 0, step);
    RestoreFastBounces(bullet_->world);
    bullet_->swept.clear();
    if (!bullet_->triggers.empty()) {
        for (ColliderSlot* slot : bullet_->dynamics) {
            SweepTriggers(*slot, slot->pose, bullet_->triggers, *bullet_->world.getPairCache(),
                          bullet_->swept);
        }
    }
    FinishStep();
    bullet_->contacts.Update(bullet_->dispatcher, bullet_->swept, bullet_->events);
    Dispatch();
}

namespace {

// The box the slot's shape covers at a pose.
Box BoxAt(const ColliderSlot& slot, const btTransform& pose) {
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 center = pose * slot.localCenter;
    const btVector3 half(basis[0].absolute().dot(slot.localHalfExtents),
                         basis[1].absolute().dot(slot.localHalfExtents),
                         basis[2].absolute().dot(slot.localHalfExtents));
    return {center - half, center + half};
}

// The box swept from one pose to another, grown by slack.
Box SweptBox(const ColliderSlot& slot, const btTransform& from, const btTransform& to,
             btScalar slack) {
    Box start = BoxAt(slot, from);
    Box end = from.getBasis() == to.getBasis()
                  ? Box{start.min + (to.getOrigin() - from.getOrigin()),
                        start.max + (to.getOrigin() - from.getOrigin())}
                  : BoxAt(slot, to);
    start.min.setMin(end.min);
    start.max.setMax(end.max);
    const btVector3 grow(slack, slack, slack);
    return {start.min - grow, start.max + grow};
}

} // namespace

// A kinematic collider that meets a dynamic body during this step is moved up to
// first touch for the contacts, still carrying its full speed.
void PhysicsWorld::SweepKinematics(float step) {
    std::vector<SweptBody>& dynamics = bullet_->sweptBodies;
    dynamics.clear();
    for (const ColliderSlot* slot : bullet_->dynamics) {
        const btTransform& from = slot->object->getWorldTransform();
        btTransform to = from;
        to.setOrigin(from.getOrigin() + slot->object->getLinearVelocity() * step);
        const Box box = SweptBox(*slot, from, to, 0.005f);
        dynamics.push_back(
            {slot, box, (box.min + box.max) * 0.5f, ((box.max - box.min) * 0.5f).length()});
    }
    if (dynamics.empty()) {
        return;
    }
    for (ColliderSlot* slot : bullet_->kinematics) {
        if (!slot->participates || !slot->moving) {
            continue;
        }
        // Only a collider whose sweep can reach a dynamic body's sweep is looked at
        // closer: most figures are far from the ball.
        const btVector3 from = slot->pose.getOrigin();
        const btVector3 to = slot->colliderPose.getOrigin();
        const btVector3 middle = (from + to) * 0.5f;
        const btScalar reach = slot->outerRadius + 0.5f * (to - from).length() + 0.005f;
        const auto reaches = [&](const SweptBody& other) {
            const btScalar limit = reach + other.radius;
            return other.slot->body != slot->body &&
                   (other.center - middle).length2() <= limit * limit;
        };
        if (std::none_of(dynamics.begin(), dynamics.end(), reaches)) {
            continue;
        }
        const Box swept = SweptBox(*slot, slot->pose, slot->colliderPose, 0.005f);
        std::optional<btScalar> nearest;
        for (const SweptBody& other : dynamics) {
            if (!reaches(other) || !swept.Overlaps(other.box) ||
                PassesThrough(*slot, *other.slot)) {
                continue;
            }
            const auto fraction =
                KinematicImpact(*slot, slot->pose, slot->colliderPose, *other.slot, step);
            if (fraction && (!nearest || *fraction < *nearest)) {
                nearest = fraction;
            }
        }
        if (nearest && *nearest < 1) {
            btTransform held;
            btTransformUtil::integrateTransform(slot->pose, slot->object->getLinearVelocity(),
                                                slot->object->getAngularVelocity(), *nearest * step,
                                                held);
            slot->object->setWorldTransform(held);
        }
    }
}

void PhysicsWorld::RefreshLists() {
    if (!bullet_->listsStale) {
        return;
    }
    bullet_->listsStale = false;
    bullet_->kinematics.clear();
    bullet_->dynamics.clear();
    bullet_->moving.clear();
    bullet_->triggers.clear();
    for (ColliderSlot* slot : colliders_) {
        if (!slot->inWorld) {
            continue;
        }
        if (slot->role == BodyRole::Kinematic) {
            bullet_->kinematics.push_back(slot);
        }
        if (slot->role == BodyRole::Dynamic && slot->participates && !slot->trigger) {
            bullet_->dynamics.push_back(slot);
        }
        if (slot->role != BodyRole::Static) {
            bullet_->moving.push_back(slot);
        }
        if (slot->trigger && slot->participates) {
            bullet_->triggers.push_back(slot);
        }
    }
}

void PhysicsWorld::FinishStep() {
    for (ColliderSlot* slot : bullet_->moving) {
        btRigidBody& object = *slot->object;
        if (slot->role == BodyRole::Kinematic) {
            object.setWorldTransform(slot->colliderPose);
            object.setInterpolationWorldTransform(slot->colliderPose);
            slot->pose = slot->colliderPose;
            slot->turnedSincePose = false;
            slot->fresh = false;
        } else if (slot->role == BodyRole::Dynamic) {
            Rigidbody& body = *slot->body;
            if (!nonFinite_.Check(object, slot->pose, body.Name())) {
                continue; // the scene keeps the last good pose
            }
            const btTransform& pose = object.getWorldTransform();
            const glm::quat rotation = ToGlm(pose.getRotation());
            Transform& transform = body.Owner().GetTransform();
            transform.SetPosition(ToGlm(pose.getOrigin()) -
                                  rotation * (slot->objectScale * slot->desc.center));
            transform.SetRotation(rotation);
            body.writtenPosition_ = transform.LocalPosition();
            body.writtenRotation_ = transform.LocalRotation();
            body.poseWritten_ = true;
        }
    }
    for (Rigidbody* body : bodies_) {
        body->teleported_ = false;
    }
}

void PhysicsWorld::Dispatch() {
    std::vector<ContactEvent> events;
    events.swap(bullet_->events);
    using Kind = ContactEvent::Kind;
    const auto deliver = [](const ContactEvent& event, SceneObject& object) {
        // By index: a hook may add components to the object.
        const auto& components = object.Components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component& component = *components[i];
            if (!component.IsActiveAndEnabled()) {
                continue;
            }
            switch (event.kind) {
            case Kind::TriggerEntry:
                component.OnTriggerEntry(*event.contact.other);
                break;
            case Kind::TriggerExit:
                component.OnTriggerExit(*event.contact.other);
                break;
            case Kind::CollisionEntry:
                component.OnCollisionEntry(event.contact);
                break;
            case Kind::CollisionStay:
                component.OnCollisionStay(event.contact);
                break;
            case Kind::CollisionExit:
                component.OnCollisionExit(event.contact);
                break;
            }
        }
    };
    for (const ContactEvent& event : events) {
        deliver(event, event.self->Owner());
        if (event.bodyObject && event.bodyObject != &event.self->Owner()) {
            deliver(event, *event.bodyObject);
        }
    }
    events.clear();
    if (bullet_->events.empty()) {
        bullet_->events.swap(events); // keep the capacity
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance,
                                                std::uint32_t layerMask) {
    const float length = glm::length(ray.direction);
    if (!(maxDistance > 0.0f) || !std::isfinite(maxDistance) || !(length > 0.0f) ||
        !std::isfinite(length)) {
        return std::nullopt;
    }
    Sync(0.0f);
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + ray.direction / length * maxDistance);
    LayerRayCallback callback(from, to, layerMask);
    bullet_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    return RaycastHit{&SlotOf(callback.m_collisionObject)->collider,
                      ToGlm(callback.m_hitPointWorld),
                      glm::normalize(ToGlm(callback.m_hitNormalWorld)),
                      callback.m_closestHitFraction * maxDistance};
}

std::optional<RaycastHit> PhysicsWorld::RaycastOne(const Collider& collider, const Ray& ray,
                                                   float maxDistance) {
    const float length = glm::length(ray.direction);
    if (!(maxDistance > 0.0f) || !std::isfinite(maxDistance) || !(length > 0.0f) ||
        !std::isfinite(length)) {
        return std::nullopt;
    }
    ColliderSlot& slot = *collider.slot_;
    SyncForQuery(slot);
    if (!slot.participates) {
        return std::nullopt;
    }
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + ray.direction / length * maxDistance);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    btTransform fromPose = btTransform::getIdentity();
    btTransform toPose = btTransform::getIdentity();
    fromPose.setOrigin(from);
    toPose.setOrigin(to);
    btCollisionWorld::rayTestSingle(fromPose, toPose, slot.object.get(), slot.shape.get(),
                                    slot.object->getWorldTransform(), callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    return RaycastHit{const_cast<Collider*>(&collider), ToGlm(callback.m_hitPointWorld),
                      glm::normalize(ToGlm(callback.m_hitNormalWorld)),
                      callback.m_closestHitFraction * maxDistance};
}

} // namespace engine
