#pragma once

#include "engine/physics/collider_slot.h"
#include "engine/physics/collision.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <cstdint>
#include <vector>

namespace engine {

struct ContactEvent {
    enum class Kind { TriggerEntry, TriggerExit, CollisionEntry, CollisionStay, CollisionExit };
    Kind kind;
    Collider* self;
    SceneObject* bodyObject; // the object of self's rigid body, if it has one
    Collision contact;
};

// A touch found outside the manifolds: a fast body's path crossing a trigger.
struct SweptTouch {
    ColliderSlot* a;
    ColliderSlot* b;
    glm::vec3 point;
};

// Which collider pairs touch, step after step, and what changed.
class ContactTracker {
public:
    // Reads the pairs that touch after a step from the dispatcher's manifolds (and
    // the swept touches), compares them with the step before and appends the events:
    // both sides of each pair, pairs in the order of their colliders' registration.
    void Update(btCollisionDispatcher& dispatcher, const std::vector<SweptTouch>& swept,
                std::vector<ContactEvent>& events);
    // Drops every pair of a collider that is going away, without events.
    void Forget(const ColliderSlot& slot);

private:
    struct Pair {
        std::uint64_t first;
        std::uint64_t second;
        bool trigger;
        ColliderSlot* a; // the one registered first
        ColliderSlot* b;
        glm::vec3 point;
        glm::vec3 normal; // from b toward a
        bool SameAs(const Pair& other) const {
            return first == other.first && second == other.second && trigger == other.trigger;
        }
        bool operator<(const Pair& other) const;
    };

    void Add(ColliderSlot* a, ColliderSlot* b, glm::vec3 point, glm::vec3 normal);
    static void Emit(const Pair& pair, bool entry, bool exit, std::vector<ContactEvent>& events);

    std::vector<Pair> previous_;
    std::vector<Pair> current_;
};

} // namespace engine
