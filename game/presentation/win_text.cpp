#include "game/presentation/win_text.h"

#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/presentation/pulse_step.h"

namespace game {

void WIN_Text::StartWinAnimation() {
    winAppear = true;
    winPulsate = false;
    textDisappear = false;
}

void WIN_Text::EndWinAnimation() {
    winAppear = false;
    winPulsate = false;
    textDisappear = true;
}

void WIN_Text::OnStart() {
    if (fontSizeToZeroOnStart && text) {
        text->SetFontSize(0.0f);
    }
}

void WIN_Text::OnFrameUpdate() {
    if (!text) {
        return;
    }
    const float dt = GetScene().GetTime().deltaTime;
    float s = text->FontSize();
    if (winAppear) {
        s += dt * appearSpeed;
        if (s > maxTextSize) {
            winAppear = false;
            winPulsate = true;
            behaviour = Behaviour::SHRINK;
        }
    }
    if (winPulsate) {
        PulseStep(s, behaviour, appearSpeed, dt, minTextSize, maxTextSize);
    }
    if (textDisappear) {
        if (s > 0.0f) {
            s -= dt * appearSpeed;
        } else {
            textDisappear = false;
            s = 0.0f;
        }
    }
    text->SetFontSize(s);
}

} // namespace game
