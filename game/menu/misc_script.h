#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace game {

// The start screen's light switch: flips the light of the scene object "Spot Light",
// and says on its label whether the light is on.
class MiscScript : public engine::Component {
public:
    engine::Text* label = nullptr; // optional
    std::string onText = "Light on";
    std::string offText = "Light off";

    // The first call switches the light off, the next on again, whatever it was before.
    void LightSwitch();

    template <class R> static void Reflect(R& r) {
        r.Field("label", &MiscScript::label);
        r.Field("onText", &MiscScript::onText);
        r.Field("offText", &MiscScript::offText);
        r.State("lightOn", &MiscScript::lightOn_);
        r.Operation("LightSwitch", &MiscScript::LightSwitch);
    }

private:
    void OnStart() override { ShowState(); }
    void ShowState();

    bool lightOn_ = true; // whether the light is taken to be on
};

} // namespace game
