#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object relative to its parent, and the
// parent-child relation. The frame is left-handed: y up, z forward, x right.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return owner_; }
    Transform* Parent() const { return parent_; }
    const std::vector<Transform*>& Children() const { return children_; }
    // Appends this transform to the new parent's children (nullptr: a root). With
    // keepWorldPose the world pose stays; otherwise the local pose does.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    bool IsDescendantOf(const Transform& other) const;

    // Every setter refuses a pose that is not finite (an overflowed speed, an inverse of
    // a zero scale): the object keeps its last pose, and the first refusal is logged.
    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position) {
        if (!Finite(position)) {
            Refuse("position");
            return;
        }
        localPosition_ = position;
        Changed();
    }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation);
    // Puts back a pose read from LocalPosition and LocalRotation bit for bit (no
    // normalising), so a pose shown for a while and then restored is the same pose.
    void RestoreLocalPose(glm::vec3 position, glm::quat rotation) {
        localPosition_ = position;
        localRotation_ = rotation;
        Changed();
    }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale) {
        if (!Finite(scale)) {
            Refuse("scale");
            return;
        }
        localScale_ = scale;
        Changed();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LossyScale() const;

    // Self: along the object's own axes; World: along the world axes.
    void Translate(glm::vec3 offset, Space space = Space::Self);
    // Euler angles in degrees, about the object's own axes or the world axes.
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    glm::vec3 TransformDirection(glm::vec3 direction) const;

    // Changes whenever the local pose or the parent is set, so a cache of anything made
    // from them can tell it is stale without comparing poses.
    std::uint32_t Version() const { return version_; }
    // From now on each change of the version lists this transform once in its scene's
    // changed poses (Scene::TakeChangedPoses), so a system holding copies of poses can
    // look at those alone.
    void Watch() const { watched_ = true; }

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

private:
    friend class Scene;
    void Changed() {
        ++version_;
        if (watched_ && !queued_) {
            Queue();
        }
    }
    void Queue();
    void DetachChild(Transform* child);
    static bool Finite(glm::vec3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
    static bool Finite(glm::quat q) {
        return Finite(glm::vec3(q.x, q.y, q.z)) && std::isfinite(q.w);
    }
    void Refuse(const char* what);
    // Sets the local rotation when it is finite.
    void KeepRotation(glm::quat rotation);
    // LocalToWorld, made again only after this pose or one above it changed.
    const glm::mat4& World() const;

    SceneObject& owner_;
    // The parent and the version sit together: caches walking up chains read both.
    Transform* parent_ = nullptr;
    std::uint32_t version_ = 0;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    bool refused_ = false;
    mutable bool watched_ = false;
    bool queued_ = false; // listed in the scene's changed poses
    // World's matrix, the version_ it was made at (none yet: out of version_'s range), the
    // parent's worldCount_ it was made from, and how often it has been made.
    mutable glm::mat4 world_{1.0f};
    mutable std::uint64_t worldAt_ = ~std::uint64_t{0};
    mutable std::uint64_t parentWorldAt_ = 0;
    mutable std::uint64_t worldCount_ = 0;
};

} // namespace engine
