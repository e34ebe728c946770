/*
 * Blends the pole's colour toward pulseColor while the rod holds the ball and no finger is bound
 * to it. The pole's own colour is saved when the pulse starts and put back when it ends.
 */
#include "game/control/hold_pulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/scene.h"
#include "game/play/catch_and_shoot.h"
#include "game/play/rod_control.h"

namespace game {

void HoldPulse::OnStart() {
    renderer_ = GetComponent<engine::Renderer>();
    catchAndShoot_ = GetComponentInParent<CatchAndShoot>();
    rodControl_ = GetComponentInParent<RodControl>();
}

void HoldPulse::OnFrameUpdate() {
    if (!renderer_ || !catchAndShoot_) {
        return;
    }
    engine::Material& material = renderer_->GetMaterial();
    // Comes before the check that ends the pulse, so that a colour painted by other code since the
    // last frame is the one put back.
    if (pulsing_ && material.GetColor() != written_) {
        base_ = material.GetColor(); // repainted meanwhile: a finger took or left the rod
    }
    const bool taken = rodControl_ && rodControl_->fingerIdFromTouchManager >= 0;
    if (!catchAndShoot_->ballCatched || taken) {
        if (pulsing_) {
            material.SetColor(base_);
            pulsing_ = false;
        }
        return;
    }
    if (!pulsing_) {
        base_ = material.GetColor();
        phase_ = 0.0f;
        pulsing_ = true;
    }
    phase_ += GetScene().GetTime().deltaTime * pulsesPerSecond;
    // The cosine makes the share start at 0 and swing smoothly: with strength 0.6 it is 0.3 at
    // phase 0.25, 0.6 at 0.5 and 0 again at 1.
    const float share =
        strength * 0.5f * (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * phase_));
    written_ = base_ + (pulseColor - base_) * share;
    material.SetColor(written_);
}

} // namespace game
