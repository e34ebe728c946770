/*
 * Chooses, scales and plays a clip when the ball strikes a listed body. Physics steps record the
 * ball's velocity, a collision or trigger entry turns velocity into a single speed, and Sound
 * applies the threshold and volume to it. The triggers flag decides which of the two entry events
 * counts, so one component does not answer both.
 */
#include "game/ball/impact_sound.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace game {

void ImpactSound::OnStart() {
    ball_ = GetComponent<engine::Rigidbody>();
}

void ImpactSound::OnPhysicsStep() {
    if (ball_) {
        velocityBefore_ = lastVelocity_;
        lastVelocity_ = ball_->Velocity();
    }
}

void ImpactSound::OnCollisionEntry(const engine::Collision& contact) {
    if (triggers || !Listed(*contact.otherObject)) {
        return;
    }
    // The sign is dropped, so approach and rebound count alike, while sliding along the surface
    // adds nothing.
    const auto along = [&](glm::vec3 velocity) {
        return std::abs(glm::dot(velocity, contact.normal));
    };
    Sound(
        std::max({along(contact.relativeVelocity), along(lastVelocity_), along(velocityBefore_)}));
}

void ImpactSound::OnTriggerEntry(engine::Collider& other) {
    if (triggers && ball_ && Listed(other.Owner())) {
        Sound(glm::length(ball_->Velocity()));
    }
}

bool ImpactSound::Listed(const engine::SceneObject& object) const {
    return std::find(names.begin(), names.end(), object.Name()) != names.end() ||
           std::find(tags.begin(), tags.end(), object.Tag()) != tags.end();
}

// A return before the clip is set leaves nextClip_ alone, so silent touches use up no variant.
void ImpactSound::Sound(float speed) {
    if (!audioSource || clips.empty() || speed < quietestSpeed) {
        return;
    }
    // The sound's amplitude grows with the strike's speed, as a real knock's does.
    audioSource->SetVolume(volume * std::min(1.0f, speed / std::max(fullVolumeSpeed, 0.01f)));
    audioSource->SetClip(clips[nextClip_]);
    nextClip_ = (nextClip_ + 1) % clips.size();
    audioSource->Play();
}

} // namespace game
