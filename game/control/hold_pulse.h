#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/renderer.h"

namespace game {

class CatchAndShoot;
class RodControl;

// Sits on a rod's pole and makes it pulse toward a bright colour while the rod holds the
// ball and no finger has it (a taken rod is lit already), so a player sees at a glance
// which rod has the ball; the pole's own colour comes back when the ball or the pulse
// goes.
class HoldPulse : public engine::Component {
public:
    engine::Color pulseColor{1.0f};
    float pulsesPerSecond = 2.0f;
    float strength = 0.6f; // share of pulseColor at the brightest, 0..1

    template <class R> static void Reflect(R& r) {
        r.Field("pulseColor", &HoldPulse::pulseColor);
        r.Field("pulsesPerSecond", &HoldPulse::pulsesPerSecond);
        r.Field("strength", &HoldPulse::strength);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;

    engine::Renderer* renderer_ = nullptr;
    CatchAndShoot* catchAndShoot_ = nullptr;
    RodControl* rodControl_ = nullptr;
    bool pulsing_ = false;
    float phase_ = 0.0f;          // pulses since the catch
    engine::Color base_{1.0f};    // the pole's own colour
    engine::Color written_{1.0f}; // what the pulse painted last
};

} // namespace game
