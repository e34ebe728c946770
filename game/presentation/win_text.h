#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace game {

// A result text: grows out of nothing, pulses between two sizes until it is asked to go,
// then shrinks back to nothing.
class WIN_Text : public engine::Component {
public:
    enum class Behaviour : std::int32_t { SWELL = 0, SHRINK = 1 };

    bool fontSizeToZeroOnStart = true;
    engine::Text* text = nullptr;
    float appearSpeed = 100.0f; // font-size units per second, for every change
    float minTextSize = 80.0f;
    float maxTextSize = 100.0f;
    bool winAppear = false;
    bool winPulsate = false;
    bool textDisappear = false;
    Behaviour behaviour = Behaviour::SWELL;

    void StartWinAnimation();
    void EndWinAnimation();

    template <class R> static void Reflect(R& r) {
        r.template Enum<Behaviour>({{"SWELL", Behaviour::SWELL}, {"SHRINK", Behaviour::SHRINK}});
        r.Field("fontSizeToZeroOnStart", &WIN_Text::fontSizeToZeroOnStart);
        r.Field("text", &WIN_Text::text);
        r.Field("appearSpeed", &WIN_Text::appearSpeed);
        r.Field("minTextSize", &WIN_Text::minTextSize);
        r.Field("maxTextSize", &WIN_Text::maxTextSize);
        r.Field("winAppear", &WIN_Text::winAppear);
        r.Field("winPulsate", &WIN_Text::winPulsate);
        r.Field("textDisappear", &WIN_Text::textDisappear);
        r.Field("behaviour", &WIN_Text::behaviour);
        r.Operation("StartWinAnimation", &WIN_Text::StartWinAnimation);
        r.Operation("EndWinAnimation", &WIN_Text::EndWinAnimation);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;
};

} // namespace game
