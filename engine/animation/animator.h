#pragma once

#include <set>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

class AnimationClip;

// Plays the AnimationClip components of its own object by their trigger names, one clip
// at a time, on the game clock. A clip's target returns to its rest pose when the clip
// ends, when another trigger replaces it, and when the animator is disabled.
class Animator : public Component {
public:
    // Starts the clip with this trigger from its beginning. An unknown trigger, a clip
    // with broken keyframes or a missing target does nothing and is logged once. Ignored
    // while the animator is inactive or disabled.
    void SetTrigger(std::string name);

    template <class R> static void Reflect(R& r) {
        r.Operation("SetTrigger", &Animator::SetTrigger);
    }

private:
    void OnFrameUpdate() override;
    void OnDisable() override;
    Transform* FindTarget(const AnimationClip& clip) const;
    void Finish();
    void ReportOnce(LogLevel level, const std::string& text);

    const AnimationClip* playing_ = nullptr;
    double startTime_ = 0.0;
    glm::quat restPose_{1.0f, 0.0f, 0.0f, 0.0f};
    std::set<std::string> reported_;
};

} // namespace engine
