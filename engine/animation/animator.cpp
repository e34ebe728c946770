/*
 * Plays keyframed turns on the owner's object and those below it. SetTrigger picks the clips, ends
 * what was playing, saves each target's rest pose and notes one start time for them all.
 * OnFrameUpdate then works out every pose afresh from the rest pose and the time since that start,
 * and Finish puts the rest poses back. Because the start time is shared, a new trigger replaces
 * the whole playing list.
 */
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
    std::vector<const AnimationClip*> clips;
    for (const AnimationClip* candidate : Owner().GetComponents<AnimationClip>()) {
        if (candidate->Trigger() == name) {
            clips.push_back(candidate);
        }
    }
    if (clips.empty()) {
        ReportOnce(LogLevel::Warning, Name() + " has no animation for trigger \"" + name + "\"");
        return;
    }
    // A clip that cannot play drops out alone; the others of the trigger still start.
    std::vector<const AnimationClip*> playable;
    for (const AnimationClip* clip : clips) {
        if (const std::string problem = clip->Problem(); !problem.empty()) {
            ReportOnce(LogLevel::Error,
                       Name() + " cannot play animation \"" + name + "\": " + problem);
        } else if (!FindTarget(*clip)) {
            ReportOnce(LogLevel::Error, Name() + " cannot play animation \"" + name +
                                            "\": no object \"" + clip->Target() + "\" below it");
        } else {
            playable.push_back(clip);
        }
    }
    // With nothing to start, the clips already playing go on undisturbed.
    if (playable.empty()) {
        return;
    }
    // Clips still playing end first, so the new ones start from the true rest poses.
    Finish();
    // Rest poses are saved before any new clip moves its target, so two clips on one target save
    // the same pose; the later one in the list then decides what shows.
    for (const AnimationClip* clip : playable) {
        playing_.push_back({clip, FindTarget(*clip)->LocalRotation()});
    }
    startTime_ = Clock().time;
}

void Animator::OnFrameUpdate() {
    // Elapsed game time, not summed frame times: a trigger set earlier in this frame has
    // not played yet, whichever update ran first.
    const float elapsed = static_cast<float>(Clock().time - startTime_);
    for (auto it = playing_.begin(); it != playing_.end();) {
        Transform* target = FindTarget(*it->clip);
        if (!target) {
            it = playing_.erase(it);
            continue;
        }
        // Writes the exact rest pose, even when a long frame jumps past the last keyframe.
        if (elapsed >= it->clip->Length()) {
            target->SetLocalRotation(it->restPose);
            it = playing_.erase(it);
            continue;
        }
        // Multiplying on the right turns the target about its own axes. Starting from the rest
        // pose, not the current rotation, keeps errors from adding up.
        target->SetLocalRotation(it->restPose * EulerToRotation(it->clip->Sample(elapsed)));
        ++it;
    }
}

void Animator::OnDisable() {
    Finish();
}

Transform* Animator::FindTarget(const AnimationClip& clip) const {
    // Found by path each time, so a target that left the scene is never written.
    Transform* current = &GetTransform();
    std::string_view path = clip.Target();
    while (!path.empty()) {
        // "Arm/Hand" looks for "Arm" first and leaves "Hand" for the next round. An empty path
        // skips the loop and yields the animator's own transform. Among children of the same name
        // the first wins.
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
    for (const Playing& playing : playing_) {
        if (Transform* target = FindTarget(*playing.clip)) {
            target->SetLocalRotation(playing.restPose);
        }
    }
    playing_.clear();
}

void Animator::ReportOnce(LogLevel level, const std::string& text) {
    // The whole text is the key, so a different problem with the same trigger is still logged.
    if (reported_.insert(text).second) {
        Log::Write(level, text);
    }
}

} // namespace engine
