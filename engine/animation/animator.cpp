#include "engine/animation/animator.h"

#include <string_view>

#include "engine/animation/animation_clip.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/rotation.h"

namespace engine {

void Animator::SetTrigger(std::string name) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    const AnimationClip* clip = nullptr;
    for (const AnimationClip* candidate : Owner().GetComponents<AnimationClip>()) {
        if (candidate->Trigger() == name) {
            clip = candidate;
            break;
        }
    }
    if (!clip) {
        ReportOnce(LogLevel::Warning, Name() + " has no animation for trigger \"" + name + "\"");
        return;
    }
    if (const std::string problem = clip->Problem(); !problem.empty()) {
        ReportOnce(LogLevel::Error, Name() + " cannot play animation \"" + name + "\": " + problem);
        return;
    }
    Transform* target = FindTarget(*clip);
    if (!target) {
        ReportOnce(LogLevel::Error, Name() + " cannot play animation \"" + name +
                                        "\": no object \"" + clip->Target() + "\" below it");
        return;
    }
    // A clip still playing ends first, so the new one starts from the true rest pose.
    Finish();
    playing_ = clip;
    restPose_ = target->LocalRotation();
    startTime_ = GetScene().GetTime().time;
}

void Animator::OnFrameUpdate() {
    if (!playing_) {
        return;
    }
    // Elapsed game time, not summed frame times: a trigger set earlier in this frame has
    // not played yet, whichever update ran first.
    const float elapsed = static_cast<float>(GetScene().GetTime().time - startTime_);
    Transform* target = FindTarget(*playing_);
    if (!target || elapsed >= playing_->Length()) {
        Finish();
        return;
    }
    target->SetLocalRotation(restPose_ * EulerToRotation(playing_->Sample(elapsed)));
}

void Animator::OnDisable() {
    Finish();
}

Transform* Animator::FindTarget(const AnimationClip& clip) const {
    // Found by path each time, so a target that left the scene is never written.
    Transform* current = &GetTransform();
    std::string_view path = clip.Target();
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        Transform* next = nullptr;
        for (Transform* child : current->Children()) {
            if (child->Owner().Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
    }
    return current;
}

void Animator::Finish() {
    if (!playing_) {
        return;
    }
    if (Transform* target = FindTarget(*playing_)) {
        target->SetLocalRotation(restPose_);
    }
    playing_ = nullptr;
}

void Animator::ReportOnce(LogLevel level, const std::string& text) {
    if (reported_.insert(text).second) {
        Log::Write(level, text);
    }
}

} // namespace engine
