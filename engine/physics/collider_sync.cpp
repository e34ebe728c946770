/*
 * Brings every collider's Bullet object in line with the scene before a step or a query. Sync
 * chooses between SyncAll, which resolves bodies, carriers and transform chains anew, and a cheap
 * Update for each slot that reacts only to changed settings, poses or leftover motion. Both lead
 * to SyncCollider when shape, role or placement may differ. That one works in a fixed order: role,
 * pose, shape, participation, material, placement of the pose, and last entry into the world.
 */
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_factory.h"
#include "engine/physics/world_state.h"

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
    // requestedMass holds the raw value last applied, so a mass of -2 is reported when first met
    // and not again at every later insertion.
    if (requested != slot.requestedMass) {
        Log::Warning(slot.collider.Name() + " rigid body mass " + std::to_string(requested) +
                     " is not positive; using 1");
    }
    return 1.0f;
}

} // namespace

// Syncs only when the carrier is missing, has no object or has the wrong role. It promises no
// object: a body without a collider on its own object, or with a broken shape, still has none
// afterwards.
void PhysicsWorld::EnsureBuilt(Rigidbody& body) {
    const BodyRole wanted = body.isKinematic_ ? BodyRole::Kinematic : BodyRole::Dynamic;
    if (!body.carrier_ || !body.carrier_->object || body.carrier_->role != wanted) {
        Sync(0.0f);
    }
}

void PhysicsWorld::Insert(ColliderSlot& slot) {
    // Must come before addRigidBody, which reads the mass and flags to sort the body into its
    // lists and to give it gravity.
    Configure(slot);
    bullet_->world.addRigidBody(slot.object.get(), btBroadphaseProxy::AllFilter,
                                btBroadphaseProxy::AllFilter);
    slot.inWorld = true;
    // SyncCollider compares against this record to see when the object must be taken out and put
    // back.
    slot.inserted = slot.CurrentPlacement();
    bullet_->listsStale = true;
}

// May be called at any time: it does nothing outside the world, and it keeps the object and shape
// for a later Insert.
void PhysicsWorld::Extract(ColliderSlot& slot) {
    if (slot.inWorld) {
        bullet_->world.removeRigidBody(slot.object.get());
        slot.inWorld = false;
        bullet_->listsStale = true;
    }
}

void PhysicsWorld::ApplyMass(ColliderSlot& slot) {
    const float mass = ValidMass(slot, slot.body->mass_);
    btVector3 inertia;
    slot.shape->calculateLocalInertia(mass, inertia);
    slot.object->setMassProps(mass, inertia);
    // The world-space inertia is derived from the values just set, so it has to follow
    // setMassProps.
    slot.object->updateInertiaTensor();
    slot.requestedMass = slot.body->mass_;
}

void PhysicsWorld::Configure(ColliderSlot& slot) {
    btRigidBody& object = *slot.object;
    const btVector3 zero(0, 0, 0);
    if (slot.role == BodyRole::Dynamic) {
        ApplyMass(slot);
        object.setSleepingThresholds(kSleepLinear, kSleepAngular);
        // Continuous detection starts once a step's motion exceeds half the inner radius: for 0.02
        // that is 0.01, with a swept sphere of 0.018. The sphere stays inside the shape, so it
        // does not touch early.
        object.setCcdMotionThreshold(0.5f * slot.innerRadius);
        object.setCcdSweptSphereRadius(0.9f * slot.innerRadius);
    } else {
        object.setMassProps(0, zero);
        object.setLinearVelocity(zero);
        object.setAngularVelocity(zero);
        object.setCcdMotionThreshold(0);
    }
    // Read only after the mass is set, since setMassProps switches Bullet's static flag on for
    // mass zero and off otherwise.
    int flags = object.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (slot.role == BodyRole::Kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    // A dynamic body whose collider is disabled stays in the world and keeps moving, but pushes
    // nothing.
    if (slot.trigger || !slot.participates) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION when a kinematic body
    // turns dynamic.
    object.forceActivationState(slot.role == BodyRole::Kinematic ? DISABLE_DEACTIVATION
                                                                 : ACTIVE_TAG);
    object.setDeactivationTime(0);
}

void PhysicsWorld::Sync(float step) {
    // A new number makes every body's cached pose due for one refresh in this look.
    ++looks_;
    if (layoutChanged_ || structureVersion_ != scene_.StructureVersion()) {
        SyncAll(step);
        return;
    }
    MarkChangedChains();
    for (ColliderSlot* slot : colliders_) {
        Update(*slot, step);
    }
}

// Fills carried_ with each transform on a collider's chain and the slots below it, so that one
// changed parent marks all the colliders it carries.
void PhysicsWorld::WatchChains() {
    carried_.clear();
    for (ColliderSlot* slot : colliders_) {
        std::size_t depth = 0;
        for (const Transform* t = &slot->transform; t; t = t->Parent(), ++depth) {
            t->Watch();
            carried_[t].push_back(slot);
        }
        // A chain longer than the cache can hold is never taken as unchanged; its pose is looked
        // at every time.
        slot->chainDeep = depth > PoseCache::kDepth;
        slot->chainChanged = true;
    }
    // Changes collected so far are dropped, since every slot has just been marked.
    scene_.TakeChangedPoses([](const Transform&) {});
}

void PhysicsWorld::MarkChangedChains() {
    scene_.TakeChangedPoses([this](const Transform& transform) {
        const auto found = carried_.find(&transform);
        if (found != carried_.end()) {
            for (ColliderSlot* slot : found->second) {
                slot->chainChanged = true;
            }
        }
    });
}

void PhysicsWorld::SyncAll(float step) {
    // Cleared before the loop, because ReadRoles may set it again there and so ask for another
    // full sync at the next look.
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
    WatchChains();
    std::size_t colliders = 0;
    std::size_t dynamics = 0;
    for (ColliderSlot* slot : colliders_) {
        Rigidbody* body = nullptr;
        // Walks upward from the collider's own object and stops at the first body, so the nearest
        // one wins.
        for (const Transform* t = &slot->transform; t && !body; t = t->Parent()) {
            const auto found = bodyOn.find(&t->Owner());
            body = found == bodyOn.end() ? nullptr : found->second;
        }
        slot->body = body;
        // Only the carrier can take the dynamic role; the body's other colliders follow it as
        // kinematic ones.
        if (body && &body->Owner() == &slot->collider.Owner() && !body->carrier_) {
            body->carrier_ = slot;
        }
        const bool dynamic = body && body->carrier_ == slot && !body->isKinematic_;
        // The 2048th collider is in and the 2049th out; likewise the 64th and 65th dynamic body. A
        // collider already over the first bound is not counted as dynamic.
        slot->leftOut = ++colliders > kMaxColliders || (dynamic && ++dynamics > kMaxDynamicBodies);
        if (slot->leftOut && !leftOutReported_) {
            leftOutReported_ = true;
            Log::Error(slot->collider.Owner().Path() +
                       " and what follows it stay out of the physics: a scene may hold " +
                       std::to_string(kMaxColliders) + " colliders and " +
                       std::to_string(kMaxDynamicBodies) + " dynamic bodies");
        }
        // The chain or the body may be a different one now, so neither the cached local pose nor
        // the composed world pose may be reused.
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
    const bool moved = slot.chainChanged && RefreshPose(slot);
    slot.chainChanged = slot.chainDeep;
    // Sizes are compared without sign, so mirroring alone does not rebuild the shape. The call
    // passes true for moved because RefreshPose has already used up the change and would now
    // report none.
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

// Updates only the collider asked about. Others whose chains changed keep their mark until their
// own Update, and a changed layout still needs the full Sync.
void PhysicsWorld::SyncForQuery(ColliderSlot& slot) {
    if (layoutChanged_ || structureVersion_ != scene_.StructureVersion()) {
        Sync(0.0f);
        return;
    }
    ++looks_;
    MarkChangedChains();
    Update(slot, 0.0f);
}

void PhysicsWorld::SyncCollider(ColliderSlot& slot, float step, bool moved) {
    Rigidbody* body = slot.body;
    const bool carrier = body && body->carrier_ == &slot;
    slot.role = !body                            ? BodyRole::Static
                : carrier && !body->isKinematic_ ? BodyRole::Dynamic
                                                 : BodyRole::Kinematic;
    slot.settingsChanged = false;

    // RefreshPose stands first so that it runs even when the caller already knows of a move.
    moved = RefreshPose(slot) || moved;
    slot.chainChanged = slot.chainDeep;
    // Needs the role and world scale found above, and must precede ReadRoles, which asks whether
    // there is an object.
    bool rebuilt = Rebuild(slot);
    const bool active = slot.collider.Owner().ActiveInHierarchy();
    ReadRoles(slot, active);
    if (!slot.object) {
        slot.inWorld = false;
        return;
    }
    const bool wantInWorld =
        !slot.leftOut && active && (slot.collider.Enabled() || slot.role == BodyRole::Dynamic);
    if (slot.inWorld && slot.CurrentPlacement() != slot.inserted) {
        Extract(slot);
        // Counts as a rebuild so that a dynamic body is placed from its transform before it goes
        // back in.
        rebuilt = true;
    }
    // Comes before SyncPose, since a changed pass direction clears passKnown and SyncPose then
    // computes it again.
    ReadMaterial(slot);
    SyncPose(slot, step, moved, rebuilt);
    PlaceInWorld(slot, wantInWorld);
}

// Returns true whenever a build was tried, even if it failed. A failed one also sets built and
// keeps its inputs, so the same broken shape is neither tried nor logged again at each sync.
bool PhysicsWorld::Rebuild(ColliderSlot& slot) {
    const glm::vec3 scale = glm::abs(slot.world.scale);
    const ShapeDesc desc = slot.collider.Describe();
    // Bullet moves only convex shapes: a dynamic mesh is its hull.
    const bool convex = slot.role == BodyRole::Dynamic && desc.kind == ShapeDesc::Kind::Mesh;
    if (slot.built && desc == slot.desc && scale == slot.scale && convex == slot.convex) {
        return false;
    }
    // The object leaves the world before its shape changes, so the world holds no pairs or
    // contacts made with the old one.
    Extract(slot);
    std::string problem;
    const bool valid = BuildShape(slot, desc, scale, convex, problem);
    if (!problem.empty()) {
        const std::string line = slot.collider.Owner().Path() + " collider " + problem;
        valid ? Log::Warning(line) : Log::Error(line);
    }
    slot.built = true;
    slot.desc = desc;
    slot.scale = scale;
    slot.convex = convex;
    if (!valid) {
        slot.object.reset();
    } else if (slot.object) {
        // Reusing the object keeps its velocity and its pointer back to the slot.
        slot.object->setCollisionShape(slot.shape.get());
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, slot.shape.get());
        slot.object = std::make_unique<btRigidBody>(info);
        // SlotOf reads this pointer, so the slot must keep its address as long as the object
        // lives.
        slot.object->setUserPointer(&slot);
        if (slot.role == BodyRole::Dynamic) {
            slot.object->setLinearVelocity(ToBullet(slot.body->velocity_));
        }
    }
    slot.fresh = true;
    return true;
}

void PhysicsWorld::ReadRoles(ColliderSlot& slot, bool active) {
    Rigidbody* body = slot.body;
    if (slot.role == BodyRole::Dynamic && !body->mayTurnDynamic_) {
        // The body's colliders meet triggers differently now: look at them all again.
        body->mayTurnDynamic_ = true;
        layoutChanged_ = true;
    }
    slot.switchable = body && body->mayTurnDynamic_;
    slot.trigger = slot.collider.isTrigger_;
    slot.participates = slot.object && active && slot.collider.Enabled() && !slot.leftOut;
}

void PhysicsWorld::ReadMaterial(ColliderSlot& slot) {
    const Collider& collider = slot.collider;
    btRigidBody& object = *slot.object;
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
        const Rigidbody& body = *slot.body;
        // Outside the world this can wait, because Insert applies the mass through Configure.
        if (slot.inWorld && body.mass_ != slot.requestedMass) {
            ApplyMass(slot);
        }
        object.setDamping(body.drag_, 0);
        object.setRollingFriction(body.rollingResistance_);
    }
}

void PhysicsWorld::PlaceInWorld(ColliderSlot& slot, bool wanted) {
    if (wanted && !slot.inWorld) {
        slot.fresh = true;
        Insert(slot);
        if (slot.role == BodyRole::Kinematic) {
            // The first motion after entry starts from here and not from a pose left by an earlier
            // stay in the world.
            slot.pose = slot.colliderPose;
        }
    } else if (!wanted && slot.inWorld) {
        Extract(slot);
    }
}

} // namespace engine
