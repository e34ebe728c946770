#include "game/presentation/lose_text.h"

#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/presentation/pulse_step.h"

namespace game {

void LOSE_Text::StartAnimation() {
    textAppear = true;
    textPulsate = false;
    textDisappear = false;
}

void LOSE_Text::EndAnimation() {
    textAppear = false;
    textPulsate = false;
    textDisappear = true;
}

void LOSE_Text::OnStart() {
    if (fontSizeToZeroOnStart && text) {
        text->SetFontSize(0.0f);
    }
}

void LOSE_Text::OnFrameUpdate() {
    if (!text) {
        return;
    }
    const float dt = GetScene().GetTime().deltaTime;
    float s = text->FontSize();
    if (textAppear) {
        s += dt * appearSpeed;
        if (s > maxTextSize) {
            textAppear = false;
            textPulsate = true;
            behaviour = Behaviour::SHRINK;
        }
    }
    if (textPulsate) {
        PulseStep(s, behaviour, appearSpeed, dt, minTextSize, maxTextSize);
    }
    if (textDisappear) {
        textAppear = false;
        textPulsate = false;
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
