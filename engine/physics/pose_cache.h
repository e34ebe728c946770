#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Transform;

// A pose as the transforms keep it: position, rotation and scale.
struct ChainPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// child's pose placed in parent's: the pose a transform has when its parent has `parent`.
ChainPose Compose(const ChainPose& parent, const ChainPose& child);
// Where Compose puts a child at childPosition relative to the parent's position: the same
// numbers for as long as the parent's rotation and scale stay.
glm::vec3 Offset(const ChainPose& parent, glm::vec3 childPosition);

// The pose of a transform relative to one of its ancestors (or the world), composed from
// the local poses up the chain without building matrices, and composed again only when a
// transform on the chain was changed or re-parented since the last look.
class PoseCache {
public:
    // Looks at the chain from transform up to top, top itself excluded (nullptr: up to the
    // world). True when the pose differs from what the last call saw.
    bool Refresh(const Transform& transform, const Transform* top);
    const ChainPose& Get() const { return pose_; }
    // Counts the poses composed, so a user of the pose can tell it changed since it looked.
    std::uint64_t Serial() const { return serial_; }
    // Counts the poses composed with a rotation or scale other than the last one's, so a
    // user can tell the pose only shifted since it looked.
    std::uint64_t Turns() const { return turns_; }
    // The next Refresh composes the pose again.
    void Forget() { known_ = false; }

    static constexpr std::size_t kDepth = 8; // deeper chains are composed at every look

private:
    // What a look that finds nothing changed reads comes first, each transform beside
    // its version: most looks find nothing and should touch one cache line.
    struct Link {
        const Transform* transform = nullptr;
        std::uint32_t version = 0;
    };
    bool known_ = false;
    std::uint32_t depth_ = 0;
    const Transform* top_ = nullptr;
    std::array<Link, kDepth> chain_{};
    ChainPose pose_;
    std::uint64_t serial_ = 0;
    std::uint64_t turns_ = 0;
};

} // namespace engine
