/*
 * Turns the touches of one physics step into entry, stay and exit events by comparing them with
 * the touches of the step before. Each update gathers pairs into current_, sorts them, drops
 * repeats and walks them side by side with previous_; a pair found in just one of the lists has
 * begun or ended. The two lists are then swapped, so previous_ stays sorted from step to step. It
 * keeps raw slot pointers between steps, which is why a slot has to go through Forget before it is
 * destroyed.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <tuple>

#include "engine/physics/bullet_math.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

// A resting contact hovers around zero distance; a solid pair counts as touching up to
// this gap so it does not flicker. A trigger needs real overlap.
constexpr btScalar kSolidTouch = 0.001f;

SceneObject* BodyObject(const ColliderSlot& slot) {
    return slot.body ? &slot.body->Owner() : nullptr;
}

ContactEvent Event(ContactEvent::Kind kind, const ColliderSlot& self, const ColliderSlot& other) {
    ContactEvent event{kind, &self.collider, BodyObject(self), {}};
    event.contact.other = &other.collider;
    event.contact.otherObject = &other.collider.Owner();
    return event;
}

} // namespace

// The trigger flag is part of the key, so a pair that turns from solid to trigger while touching
// gives a collision exit and a trigger entry, not a stay.
bool ContactTracker::Pair::operator<(const Pair& other) const {
    return std::tie(first, second, trigger) < std::tie(other.first, other.second, other.trigger);
}

void ContactTracker::Add(ColliderSlot* a, ColliderSlot* b, glm::vec3 point, glm::vec3 normal) {
    // Ordering by id gives a pair the same key whichever body the manifold names first: slots 7
    // and 3 become first 3, second 7. The normal flips with the swap to keep pointing from b
    // toward a.
    if (b->id < a->id) {
        std::swap(a, b);
        normal = -normal;
    }
    current_.push_back({a->id, b->id, a->trigger || b->trigger, a, b, point, normal});
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher, const std::vector<SweptTouch>& swept,
                            std::vector<ContactEvent>& events) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        ColliderSlot* a = SlotOf(manifold->getBody0());
        ColliderSlot* b = SlotOf(manifold->getBody1());
        if (!a || !b || !a->participates || !b->participates ||
            (!a->trigger && !b->trigger && PassesThrough(*a, *b))) {
            continue;
        }
        const btScalar limit = (a->trigger || b->trigger) ? btScalar(0) : kSolidTouch;
        // The deepest point within the limit stands for the whole manifold. For a solid pair with
        // distances 0.0005, -0.002 and 0.004 that is -0.002; if no point is within the limit, the
        // manifold exists but the pair does not touch.
        int deepest = -1;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btScalar distance = manifold->getContactPoint(p).getDistance();
            if (distance <= limit &&
                (deepest < 0 || distance < manifold->getContactPoint(deepest).getDistance())) {
                deepest = p;
            }
        }
        if (deepest < 0) {
            continue;
        }
        const btManifoldPoint& point = manifold->getContactPoint(deepest);
        Add(a, b, ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
            ToGlm(point.m_normalWorldOnB));
    }
    for (const SweptTouch& touch : swept) {
        Add(touch.a, touch.b, touch.point, glm::vec3(0.0f));
    }
    std::sort(current_.begin(), current_.end());
    // A pair can come from several manifolds, or from a manifold and a sweep. unique drops only
    // neighbours, so it relies on the sort; which of the equal entries survives is not defined.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                   current_.end());

    // Merges two sorted lists. With {1-2, 1-5} before and {1-5, 2-3} now, it emits an exit for
    // 1-2, a stay for 1-5 and an entry for 2-3.
    auto before = previous_.begin();
    auto now = current_.begin();
    while (before != previous_.end() || now != current_.end()) {
        if (now == current_.end() || (before != previous_.end() && *before < *now)) {
            Emit(*before++, false, true, events);
        } else if (before == previous_.end() || *now < *before) {
            Emit(*now++, true, false, events);
        } else {
            Emit(*now, false, false, events);
            ++before;
            ++now;
        }
    }
    std::swap(previous_, current_);
}

void ContactTracker::Emit(const Pair& pair, bool entry, bool exit,
                          std::vector<ContactEvent>& events) {
    using Kind = ContactEvent::Kind;
    Kind kind;
    if (pair.trigger) {
        if (!entry && !exit) {
            return;
        }
        kind = entry ? Kind::TriggerEntry : Kind::TriggerExit;
    } else {
        kind = entry ? Kind::CollisionEntry : exit ? Kind::CollisionExit : Kind::CollisionStay;
    }
    ContactEvent first = Event(kind, *pair.a, *pair.b);
    ContactEvent second = Event(kind, *pair.b, *pair.a);
    if (!exit) {
        // startVelocity was taken before the solver ran, so this is the speed of approach and not
        // the speed after the bounce. An exit skips this block, because its pair and point date
        // from the step before.
        const glm::vec3 relative = ToGlm(pair.a->startVelocity - pair.b->startVelocity);
        first.contact.point = second.contact.point = pair.point;
        first.contact.normal = pair.normal;
        second.contact.normal = -pair.normal;
        first.contact.relativeVelocity = relative;
        second.contact.relativeVelocity = -relative;
    }
    events.push_back(first);
    events.push_back(second);
}

void ContactTracker::Forget(const ColliderSlot& slot) {
    std::erase_if(previous_, [&](const Pair& pair) { return pair.a == &slot || pair.b == &slot; });
}

} // namespace engine
