#pragma once

#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"

namespace game {

// Shaking the device nudges a slow, free ball, at most once every 0.3 s.
class ShakeTable : public engine::Component {
public:
    // Bound of each random force component, newtons.
    float maxForce = 0.0f;
    // Only a ball slower than this (m/s) is nudged.
    float veloThreshold = 0.0f;
    // A shake is a device acceleration whose squared length (g squared) exceeds this.
    float shakeThreshold = 0.0f;
    engine::Rigidbody* rbBall = nullptr;

    template <class R> static void Reflect(R& r) {
        r.Field("maxForce", &ShakeTable::maxForce);
        r.Field("veloThreshold", &ShakeTable::veloThreshold);
        r.Field("shakeThreshold", &ShakeTable::shakeThreshold);
        r.Field("rbBall", &ShakeTable::rbBall);
        r.State("counter", &ShakeTable::counter_);
    }

private:
    void OnFrameUpdate() override;

    float counter_ = 0.0f; // seconds before the next nudge is allowed
};

} // namespace game
