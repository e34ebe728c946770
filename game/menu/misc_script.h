#pragma once

#include "engine/core/component.h"

namespace game {

// The start screen's light switch: flips the light of the scene object "Spot Light".
class MiscScript : public engine::Component {
public:
    // The first call switches the light off, the next on again, whatever it was before.
    void LightSwitch();

    template <class R> static void Reflect(R& r) {
        r.State("lightOn", &MiscScript::lightOn_);
        r.Operation("LightSwitch", &MiscScript::LightSwitch);
    }

private:
    bool lightOn_ = true; // whether the light is taken to be on
};

} // namespace game
