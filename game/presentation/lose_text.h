#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace game {

// The lose text: grows out of nothing, pulses between two sizes until it is asked to go,
// then shrinks back to nothing.
class LOSE_Text : public engine::Component {
public:
    enum class Behaviour : std::int32_t { SWELL = 0, SHRINK = 1 };

    bool fontSizeToZeroOnStart = true;
    engine::Text* text = nullptr;
    float appearSpeed = 100.0f; // font-size units per second, for every change
    float minTextSize = 80.0f;
    float maxTextSize = 100.0f;
    bool textAppear = false;
    bool textPulsate = false;
    bool textDisappear = false;
    Behaviour behaviour = Behaviour::SWELL;

    void StartAnimation();
    void EndAnimation();

    template <class R> static void Reflect(R& r) {
        r.template Enum<Behaviour>({{"SWELL", Behaviour::SWELL}, {"SHRINK", Behaviour::SHRINK}});
        r.Field("fontSizeToZeroOnStart", &LOSE_Text::fontSizeToZeroOnStart);
        r.Field("text", &LOSE_Text::text);
        r.Field("appearSpeed", &LOSE_Text::appearSpeed);
        r.Field("minTextSize", &LOSE_Text::minTextSize);
        r.Field("maxTextSize", &LOSE_Text::maxTextSize);
        r.Field("textAppear", &LOSE_Text::textAppear);
        r.Field("textPulsate", &LOSE_Text::textPulsate);
        r.Field("textDisappear", &LOSE_Text::textDisappear);
        r.Field("behaviour", &LOSE_Text::behaviour);
        r.Operation("StartAnimation", &LOSE_Text::StartAnimation);
        r.Operation("EndAnimation", &LOSE_Text::EndAnimation);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;
};

} // namespace game
