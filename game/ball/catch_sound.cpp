/*
 * Plays one clip each time ballCatched turns from false to true, at a volume taken from the ball's
 * recent speed.
 */
#include "game/ball/catch_sound.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/play/catch_and_shoot.h"

namespace game {

void CatchSound::OnStart() {
    catchAndShoot_ = GetComponent<CatchAndShoot>();
}

void CatchSound::OnFrameUpdate() {
    if (!catchAndShoot_ || !audioSource) {
        return;
    }
    const bool caught = catchAndShoot_->ballCatched && !held_;
    held_ = catchAndShoot_->ballCatched;
    if (caught) {
        const float loudness =
            std::clamp(ballSpeed_ / std::max(fullVolumeSpeed, 0.01f), quietestVolume, 1.0f);
        audioSource->SetVolume(volume * loudness);
        audioSource->SetClip(clip);
        audioSource->Play();
    }
    // Sampled after the sound is played, so a catch uses a speed from an earlier frame; a
    // kinematic ball leaves it unchanged.
    if (ball && !ball->IsKinematic()) {
        ballSpeed_ = glm::length(ball->Velocity());
    }
}

} // namespace game
