/*
 * Composes a transform's pose from the local poses above it and skips that work while the chain is
 * unchanged. Refresh walks upward, comparing each transform and its version with the stored links;
 * a mismatch, another top or another length makes it compose again, and the counters advance for
 * users to compare.
 */
#include "engine/physics/pose_cache.h"

#include "engine/core/transform.h"

namespace engine {

namespace {

ChainPose LocalPose(const Transform& transform) {
    return {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
}

} // namespace

namespace {

// A parent that only shifts (a rod at rest) gives the same numbers with far less work.
bool OnlyShifts(const ChainPose& parent) {
    return parent.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && parent.scale == glm::vec3(1.0f);
}

} // namespace

glm::vec3 Offset(const ChainPose& parent, glm::vec3 childPosition) {
    return OnlyShifts(parent) ? childPosition : parent.rotation * (parent.scale * childPosition);
}

ChainPose Compose(const ChainPose& parent, const ChainPose& child) {
    if (OnlyShifts(parent)) {
        return {parent.position + child.position, child.rotation, child.scale};
    }
    // With an unrotated parent at x = 1 and scale 2, a child at x = 3 lands at 1 + 2 * 3 = 7.
    return {parent.position + Offset(parent, child.position), parent.rotation * child.rotation,
            parent.scale * child.scale};
}

bool PoseCache::Refresh(const Transform& transform, const Transform* top) {
    bool same = known_ && top == top_;
    std::size_t depth = 0;
    for (const Transform* t = &transform; t != top && t; t = t->Parent(), ++depth) {
        // A ninth transform has no link, so the pose is composed straight from the parents, and
        // known_ is cleared because chain_ no longer describes it.
        if (depth == kDepth) {
            ++turns_;
            pose_ = LocalPose(transform);
            for (const Transform* up = transform.Parent(); up != top && up; up = up->Parent()) {
                pose_ = Compose(LocalPose(*up), pose_);
            }
            known_ = false;
            ++serial_;
            return true;
        }
        Link& link = chain_[depth];
        if (link.transform != t || link.version != t->Version()) {
            // The walk continues after a mismatch, since composing below reads the links.
            link = {t, t->Version()};
            same = false;
        }
    }
    // A shortened chain can match at every link visited, so its length is compared too.
    if (same && depth == depth_) {
        return false;
    }
    const ChainPose last = pose_;
    const bool wasKnown = known_;
    known_ = true;
    ++serial_;
    top_ = top;
    depth_ = static_cast<std::uint32_t>(depth);
    pose_ = depth > 0 ? LocalPose(*chain_[0].transform) : ChainPose{};
    for (std::size_t i = 1; i < depth; ++i) {
        pose_ = Compose(LocalPose(*chain_[i].transform), pose_);
    }
    if (!wasKnown || pose_.rotation != last.rotation || pose_.scale != last.scale) {
        ++turns_;
    }
    return true;
}

} // namespace engine
