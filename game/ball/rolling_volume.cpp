/*
 * Maps the ball's speed each frame to a share from 0 to 1 that drives both volume and pitch.
 */
#include "game/ball/rolling_volume.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace game {

void RollingVolume::OnStart() {
    source_ = GetComponent<engine::AudioSource>();
    OnFrameUpdate(); // silent from the first frame, before the ball moves
}

void RollingVolume::OnFrameUpdate() {
    if (!source_ || !ball) {
        return;
    }
    const float speed = ball->IsKinematic() ? 0.0f : glm::length(ball->Velocity());
    // With the defaults, 1.01 m/s gives 0.99 / 1.98 = 0.5, so the gain is 0.5 and the pitch 1.0.
    const float share =
        std::clamp((speed - restSpeed) / std::max(fullVolumeSpeed - restSpeed, 0.01f), 0.0f, 1.0f);
    source_->SetVolume(volume * share);
    source_->SetPitch(lowestPitch + (highestPitch - lowestPitch) * share);
}

} // namespace game
