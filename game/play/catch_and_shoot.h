#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"
#include "game/play/haptic_pulse.h"

namespace game {

class AiRod;
class LittleManScript;
class RodControl;

// Gives a rod ball control: a figure catches the ball that comes close enough under it,
// the rod carries the held ball, and Shoot releases it with an impulse.
class CatchAndShoot : public engine::Component {
public:
    bool isBallKickAudioActive = false;
    // True while this rod holds the ball.
    bool ballCatched = false;
    float generalShootForceMultiplicator = 1.0f;
    // True once the live ball has touched the playing surface; no catch before.
    bool ballHitTabletop = false;
    engine::AudioSource* ballKickAudio = nullptr;

    // Finds the ball and the rod's figures, rod control and AI. False, logged, without
    // the ball or its rigid body.
    bool Initialize();
    // Releases the held ball with the impulse shootDirection (world, newton-seconds) times
    // generalShootForceMultiplicator; sideways marks a shot along the rod. Ignored while
    // holding no ball or within 0.1 s of this rod's previous shot.
    void Shoot(glm::vec3 shootDirection, bool _sidewaysShot);
    void tweakShootForce(float sliderValue) { generalShootForceMultiplicator = sliderValue; }

    template <class R> static void Reflect(R& r) {
        r.Field("isBallKickAudioActive", &CatchAndShoot::isBallKickAudioActive);
        r.State("rodControl", &CatchAndShoot::rodControl_);
        r.State("ball", &CatchAndShoot::ball_);
        r.State("ballRb", &CatchAndShoot::ballRb_);
        r.State("ballPosOnCatch", &CatchAndShoot::ballPosOnCatch_);
        r.State("rodPosOnCatch", &CatchAndShoot::rodPosOnCatch_);
        r.State("recatchBuffer", &CatchAndShoot::recatchBuffer_);
        r.State("reShootBuffer", &CatchAndShoot::reShootBuffer_);
        r.Field("ballCatched", &CatchAndShoot::ballCatched);
        r.Field("generalShootForceMultiplicator", &CatchAndShoot::generalShootForceMultiplicator);
        r.Field("ballHitTabletop", &CatchAndShoot::ballHitTabletop);
        r.State("littleManScript", &CatchAndShoot::littleManScript_);
        r.State("aiRod", &CatchAndShoot::aiRod_);
        r.State("ballCatcher", &CatchAndShoot::ballCatcher_);
        r.Field("ballKickAudio", &CatchAndShoot::ballKickAudio);
        r.Operation("tweakShootForce", &CatchAndShoot::tweakShootForce);
    }

private:
    void OnFrameUpdate() override;
    void CatchBall(int littleManNumber);
    void PulseForHeldRod(HapticMoment moment);

    RodControl* rodControl_ = nullptr;
    engine::SceneObject* ball_ = nullptr;
    engine::Rigidbody* ballRb_ = nullptr;
    glm::vec3 ballPosOnCatch_{0.0f};
    glm::vec3 rodPosOnCatch_{0.0f};
    float recatchBuffer_ = 0.2f; // seconds since this rod's last shot, up to 0.15
    float reShootBuffer_ = 0.1f; // the same, up to 0.1
    std::vector<LittleManScript*> littleManScript_;
    AiRod* aiRod_ = nullptr;
    int ballCatcher_ = -1;
};

} // namespace game
