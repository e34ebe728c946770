#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"

namespace game {

// Sits on the ball, one for each kind of body it strikes (named bodies, or bodies with
// one of some tags), and sounds when it hits one: one of its clips in turn on its audio
// source, as loud as the strike was hard.
class ImpactSound : public engine::Component {
public:
    std::vector<std::string> names;
    std::vector<std::string> tags;
    // Sound as the ball enters the kind's trigger volumes, at the ball's speed: for a
    // figure, whose foot the ball bounces off within a physics step, unreported.
    bool triggers = false;
    engine::AudioSource* audioSource = nullptr;
    // Variants, played one after another so repeats differ.
    std::vector<std::string> clips;
    float volume = 1.0f;          // gain of a strike at fullVolumeSpeed or faster
    float fullVolumeSpeed = 3.0f; // m/s along the contact normal
    float quietestSpeed = 0.1f;   // m/s; a softer touch (rolling along) is silent

    template <class R> static void Reflect(R& r) {
        r.Field("names", &ImpactSound::names);
        r.Field("tags", &ImpactSound::tags);
        r.Field("triggers", &ImpactSound::triggers);
        r.Field("audioSource", &ImpactSound::audioSource);
        r.Field("clips", &ImpactSound::clips);
        r.Field("volume", &ImpactSound::volume);
        r.Field("fullVolumeSpeed", &ImpactSound::fullVolumeSpeed);
        r.Field("quietestSpeed", &ImpactSound::quietestSpeed);
    }

private:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnCollisionEntry(const engine::Collision& contact) override;
    void OnTriggerEntry(engine::Collider& other) override;
    bool Listed(const engine::SceneObject& object) const;
    void Sound(float speed);

    engine::Rigidbody* ball_ = nullptr;
    // The ball's velocity at the last two steps: a hard strike can be reported only once
    // the bounce has turned the ball, and its approach shows in the step before.
    glm::vec3 lastVelocity_{0.0f};
    glm::vec3 velocityBefore_{0.0f};
    std::size_t nextClip_ = 0;
};

} // namespace game
