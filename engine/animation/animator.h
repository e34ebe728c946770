#pragma once

#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

class AnimationClip;

// Plays the AnimationClip components of its own object by their trigger names, on the
// game clock: every clip of a trigger at once, each on its own target (a rod's kick
// swings all its figures). A clip's target returns to its rest pose when the clip ends,
// when another trigger replaces it, and when the animator is disabled.
class Animator : public Component {
public:
    // Starts the clips with this trigger from their beginning. An unknown trigger does
    // nothing; a clip with broken keyframes or a missing target does not play; each is
    // logged once. Ignored while the animator is inactive or disabled.
    void SetTrigger(std::string name);

    template <class R> static void Reflect(R& r) {
        r.Operation("SetTrigger", &Animator::SetTrigger);
    }

private:
    void OnFrameUpdate() override;
    void OnDisable() override;
    Transform* FindTarget(const AnimationClip& clip) const;
    void Finish();

    struct Playing {
        const AnimationClip* clip = nullptr;
        glm::quat restPose{1.0f, 0.0f, 0.0f, 0.0f};
    };
    void ReportOnce(LogLevel level, const std::string& text);

    std::vector<Playing> playing_;
    double startTime_ = 0.0;
    std::set<std::string> reported_;
};

} // namespace engine
