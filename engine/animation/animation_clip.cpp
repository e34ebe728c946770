/*
 * Validates a clip's keyframes and interpolates between them. Problem is the strict check that
 * reports unequal lists or bad times, while Length and Sample tolerate both lists differing by
 * using KeyCount, the shorter length.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

std::size_t AnimationClip::KeyCount() const {
    return std::min(times_.size(), rotations_.size());
}

std::string AnimationClip::Problem() const {
    if (times_.empty()) {
        return "it has no keyframes";
    }
    if (times_.size() != rotations_.size()) {
        return "it has " + std::to_string(times_.size()) + " times but " +
               std::to_string(rotations_.size()) + " rotations";
    }
    float previous = 0.0f;
    for (std::size_t i = 0; i < times_.size(); ++i) {
        // The negated comparison also rejects NaN; equal times pass.
        if (!(times_[i] >= previous)) {
            return "time " + std::to_string(i) + " is earlier than the one before it or than 0";
        }
        previous = times_[i];
    }
    return {};
}

float AnimationClip::Length() const {
    const std::size_t count = KeyCount();
    return count == 0 ? 0.0f : times_[count - 1];
}

glm::vec3 AnimationClip::Sample(float time) const {
    // Keyframes are read up to the shorter of the two lists, so a clip that a scene left
    // half-written never reads past either.
    float fromTime = 0.0f;
    glm::vec3 from(0.0f);
    for (std::size_t i = 0; i < KeyCount(); ++i) {
        if (time < times_[i]) {
            const float span = times_[i] - fromTime;
            // With keyframes at 0.2 and 0.6, time 0.3 gives (0.3 - 0.2) / 0.4 = 0.25, a quarter of
            // the way.
            const float fraction = span > 0.0f ? (time - fromTime) / span : 1.0f;
            return glm::mix(from, rotations_[i], std::clamp(fraction, 0.0f, 1.0f));
        }
        fromTime = times_[i];
        from = rotations_[i];
    }
    // Reached from the last keyframe's time on, or with no keyframes: no turn.
    return glm::vec3(0.0f);
}

} // namespace engine
