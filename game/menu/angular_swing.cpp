/*
 * Advances a counter each frame, takes its sine and writes the scaled result as the object's
 * rotation. While isSwinging is false the angle and the counter are held, so the swing resumes
 * where it stopped.
 */
#include "game/menu/angular_swing.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game {

namespace {

constexpr float kCounterWrap = 360.0f;

} // namespace

void AngularSwing::ChangeSwingingStatus(bool swinging) {
    engine::Scene* scene = engine::Scene::Current();
    engine::SceneObject* pendulum = scene ? scene->Find("pendulum") : nullptr;
    AngularSwing* swing = pendulum ? pendulum->GetComponent<AngularSwing>() : nullptr;
    if (!swing) {
        engine::Log::Warning("No Object named 'pendulum' with an AngularSwing found");
        return;
    }
    swing->isSwinging = swinging;
}

void AngularSwing::OnFrameUpdate() {
    if (!isSwinging) {
        return;
    }
    if (degreeCounter_ < kCounterWrap) {
        degreeCounter_ += GetScene().GetTime().deltaTime * swingSpeed;
    } else {
        degreeCounter_ = 0.0f;
    }
    sinus_ = std::sin(degreeCounter_);
    // With an amplitude of 10, a counter of 1.57 gives about 10 degrees. The x and y angles are
    // written too, as 0, so a tilt set in the scene is lost.
    zEulerAngle_.z = sinus_ * amplitude;
    GetTransform().SetEulerAngles(zEulerAngle_);
}

} // namespace game
