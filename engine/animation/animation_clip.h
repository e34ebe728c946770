#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

// One motion of the animator on the same object, played when its trigger is set. Its
// keyframes turn the target away from its rest pose: at times[i] seconds into the clip the
// target is turned by rotations[i] (Euler degrees, about its own axes). The clip starts
// at the rest pose at time 0, moves linearly between keyframes and ends back at the rest
// pose at the last keyframe's time.
class AnimationClip : public Component {
public:
    const std::string& Trigger() const { return trigger_; }
    // The path of the moved object below the clip's object ("Handle", "Arm/Hand"); empty
    // for the clip's object itself.
    const std::string& Target() const { return target_; }

    // Empty when the keyframes can be played; otherwise what is wrong with them.
    std::string Problem() const;
    // Seconds from start to end: the last keyframe's time.
    float Length() const;
    // The turn away from the rest pose, Euler degrees, at the given time into the clip.
    glm::vec3 Sample(float time) const;

    template <class R> static void Reflect(R& r) {
        r.Field("trigger", &AnimationClip::trigger_);
        r.Field("target", &AnimationClip::target_);
        r.Field("times", &AnimationClip::times_);
        r.Field("rotations", &AnimationClip::rotations_);
    }

private:
    std::size_t KeyCount() const;

    std::string trigger_;
    std::string target_;
    std::vector<float> times_;
    std::vector<glm::vec3> rotations_;
};

} // namespace engine
