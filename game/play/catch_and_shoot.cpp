/*
 * Lets a rod catch, carry and shoot the ball. Each frame advances two timers, then either looks
 * for a figure close enough to catch or moves the held ball along with the rod. Shoot ends the
 * hold and restarts both timers, which delay the next catch and the next shot. BallScript writes
 * ballHitTabletop and ballCatched from outside, so both can change between frames.
 */
#include "game/play/catch_and_shoot.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/base/lookup.h"
#include "game/play/ai_rod.h"
#include "game/play/little_man_script.h"
#include "game/play/rod_control.h"

namespace game {

namespace {

constexpr float kRecatchTime = 0.15f; // seconds
constexpr float kReShootTime = 0.1f;  // seconds
// The catch zone around the rod and a figure.
constexpr float kCatchDistanceX = 0.015f;
constexpr float kCatchHeightAboveRod = 0.03f;
constexpr float kCatchDistanceZ = 0.032f;

} // namespace

bool CatchAndShoot::Initialize() {
    ball_ = GetScene().Find("Ball");
    if (!ball_) {
        return ReportMissing(*this, "Ball");
    }
    rodControl_ = GetComponent<RodControl>();
    littleManScript_ = GetComponentsInChildren<LittleManScript>();
    ballRb_ = ball_->GetComponent<engine::Rigidbody>();
    if (!ballRb_) {
        return ReportMissing(*this, "Rigidbody of Ball");
    }
    aiRod_ = GetComponent<AiRod>();
    return true;
}

void CatchAndShoot::OnFrameUpdate() {
    const float dt = GetScene().GetTime().deltaTime;
    // Counting stops once the limit is passed: at 0.02 s per frame, catching is possible again on
    // the eighth frame, at 0.16 s.
    if (recatchBuffer_ < kRecatchTime) {
        recatchBuffer_ += dt;
    }
    if (reShootBuffer_ < kReShootTime) {
        reShootBuffer_ += dt;
    }
    if (!ballRb_ || recatchBuffer_ < kRecatchTime || !ballHitTabletop) {
        return;
    }
    if (!ballCatched) {
        const glm::vec3 ball = ball_->GetTransform().Position();
        const glm::vec3 rod = GetTransform().Position();
        // With the rod at x 0.20, a ball at x 0.21 is within reach. For height there is only an
        // upper limit, 0.03 above the rod.
        if (std::abs(ball.x - rod.x) < kCatchDistanceX && ball.y < rod.y + kCatchHeightAboveRod) {
            for (std::size_t number = 0; number < littleManScript_.size(); ++number) {
                LittleManScript& figure = *littleManScript_[number];
                // A figure that just passed sideways is skipped so it cannot take its own pass
                // back; a catch by another figure of this rod clears the mark. Otherwise the first
                // figure in range wins: at z 0.10 it reaches a ball at 0.13, since 0.03 is below
                // 0.032.
                if (figure.iJustShotSideways ||
                    std::abs(figure.GetTransform().Position().z - ball.z) >= kCatchDistanceZ) {
                    continue;
                }
                ballCatcher_ = static_cast<int>(number);
                for (LittleManScript* other : littleManScript_) {
                    other->iJustShotSideways = false;
                }
                // This shifts the rod, so it must come before the catch positions are recorded;
                // otherwise the carried ball would jump by that shift.
                CatchBall(ballCatcher_);
                ballCatched = true;
                PulseForHeldRod(HapticMoment::Catch);
                if (aiRod_) {
                    aiRod_->ballCatched = true;
                }
                ballPosOnCatch_ = ball_->GetTransform().Position();
                rodPosOnCatch_ = GetTransform().Position();
                break;
            }
        }
        if (!ballCatched) {
            return;
        }
    }
    const glm::vec3 rod = GetTransform().Position();
    // In y and z the ball keeps its offset from the rod: caught at z 0.13, it goes to 0.18 when
    // the rod has since slid by 0.05.
    ballRb_->SetPosition({rod.x + (rod.x - rodPosOnCatch_.x),
                          ballPosOnCatch_.y + (rod.y - rodPosOnCatch_.y),
                          ballPosOnCatch_.z + (rod.z - rodPosOnCatch_.z)});
}

void CatchAndShoot::CatchBall(int littleManNumber) {
    if (rodControl_) {
        rodControl_->iHaveBall = true;
        rodControl_->shotHappened = false;
    }
    ballRb_->SetKinematic(true);
    const float figureZ =
        littleManScript_[static_cast<std::size_t>(littleManNumber)]->GetTransform().Position().z;
    engine::Transform& rod = GetTransform();
    glm::vec3 position = rod.Position();
    // Slides the rod until the catching figure lines up with the ball, so the ball need not move
    // along z.
    position.z += ball_->GetTransform().Position().z - figureZ;
    rod.SetPosition(position);
}

void CatchAndShoot::Shoot(glm::vec3 shootDirection, bool _sidewaysShot) {
    if (!ballRb_ || !ballCatched || reShootBuffer_ < kReShootTime) {
        return;
    }
    reShootBuffer_ = 0.0f;
    // ballCatcher_ is -1 until the first catch, and the sign is tested before the cast because -1
    // would become a huge index. The shot goes ahead either way.
    if (ballCatcher_ >= 0 && static_cast<std::size_t>(ballCatcher_) < littleManScript_.size()) {
        littleManScript_[static_cast<std::size_t>(ballCatcher_)]->iJustShotSideways = _sidewaysShot;
    } else {
        engine::Log::Info(Name() + "  littleManScript[ballCatcher].iJustShotSideways = "
                                   "_sidewaysShot ISSUE");
    }
    ballCatched = false;
    // The body must be dynamic again before the impulse, since a kinematic body does not respond
    // to forces.
    ballRb_->SetKinematic(false);
    ballRb_->AddForce(shootDirection * generalShootForceMultiplicator, engine::ForceMode::Impulse);
    if (isBallKickAudioActive && ballKickAudio) {
        ballKickAudio->Play();
    }
    PulseForHeldRod(HapticMoment::Kick);
    // Without this pause the rod could catch the ball again on the next frame, while it is still
    // within reach.
    recatchBuffer_ = 0.0f;
}

void CatchAndShoot::PulseForHeldRod(HapticMoment moment) {
    // The computer's catches and shots are not the player's to feel.
    if (rodControl_ && rodControl_->Enabled()) {
        PulseFor(GetScene(), moment);
    }
}

} // namespace game
