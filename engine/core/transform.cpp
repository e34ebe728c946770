/*
 * Stores each object's local pose and derives world poses from it through the parent chain. World
 * setters convert into the parent's frame and end in the local setters, which refuse non-finite
 * values and raise the version. World() compares that version and the parent's matrix count to
 * decide whether its cached matrix still holds. Point conversions go through that matrix, while
 * rotation and lossy scale are worked out up the chain on each call.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/rotation.h"

namespace engine {

// The scene's list holds raw pointers, so a queued transform takes itself out before it dies; the
// scene must still exist then.
Transform::~Transform() {
    if (queued_) {
        std::erase(owner_.GetScene().changedPoses_, this);
    }
}

void Transform::Queue() {
    queued_ = true;
    owner_.GetScene().changedPoses_.push_back(this);
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(*this))) {
        return;
    }
    // Both walk the parent chain, so they must be read before parent_ changes.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    if (parent_) {
        parent_->DetachChild(this);
    }
    parent_ = parent;
    // Needed even when the local pose stays: the old and new parents may have equal worldCount_
    // values, and then only the version makes World() rebuild.
    Changed();
    if (parent_) {
        parent_->children_.push_back(this);
    }
    // Scale is not compensated: below a parent scaled by 2, an unscaled object becomes twice as
    // large.
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    owner_.HierarchyChanged();
}

bool Transform::IsDescendantOf(const Transform& other) const {
    for (const Transform* t = parent_; t; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::Refuse(const char* what) {
    if (!refused_) {
        refused_ = true;
        Log::Error(owner_.Path() + ": a " + what +
                   " that is not finite was refused; the object keeps its last pose");
    }
}

void Transform::KeepRotation(glm::quat rotation) {
    if (!Finite(rotation)) {
        Refuse("rotation");
        return;
    }
    localRotation_ = rotation;
    Changed();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    KeepRotation(glm::normalize(rotation));
}

glm::vec3 Transform::LocalEulerAngles() const {
    return RotationToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    KeepRotation(EulerToRotation(degrees));
}

glm::vec3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(glm::vec3 position) {
    // With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as local x = 2.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
    // Solves parent * local = rotation for local, hence the inverse on the left.
    const glm::quat local = parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation;
    KeepRotation(glm::normalize(local));
}

glm::vec3 Transform::EulerAngles() const {
    return RotationToEuler(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToRotation(degrees));
}

glm::vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::Translate(glm::vec3 offset, Space space) {
    // The offset is turned but not scaled, so its length is in world units even below a scaled
    // parent.
    const glm::vec3 worldOffset = space == Space::Self ? Rotation() * offset : offset;
    SetPosition(Position() + worldOffset);
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat turn = EulerToRotation(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        KeepRotation(glm::normalize(localRotation_ * turn));
    } else {
        SetRotation(turn * Rotation());
    }
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

const glm::mat4& Transform::World() const {
    // The parent's World() must run before its worldCount_ is read. When a grandparent moves, this
    // call rebuilds the parent's matrix and raises its count, which is how the change reaches this
    // transform although the parent's version_ is unchanged.
    const glm::mat4* above = parent_ ? &parent_->World() : nullptr;
    const std::uint64_t parentAt = parent_ ? parent_->worldCount_ : 0;
    if (worldAt_ != version_ || parentWorldAt_ != parentAt) {
        world_ = above ? *above * LocalMatrix() : LocalMatrix();
        worldAt_ = version_;
        parentWorldAt_ = parentAt;
        ++worldCount_;
    }
    return world_;
}

glm::mat4 Transform::LocalToWorld() const {
    return World();
}

glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(World());
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    return glm::vec3(World() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
    return glm::vec3(WorldToLocal() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 direction) const {
    return Rotation() * direction;
}

} // namespace engine
