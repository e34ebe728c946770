/*
 * Steers the text's font size by three phase flags: the two animation calls choose the phase, and
 * each frame the shared step function works out the next size from the current one.
 */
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

// Sets all three flags, so a text that is still growing or pulsing goes straight to shrinking.
void LOSE_Text::EndAnimation() {
    textAppear = false;
    textPulsate = false;
    textDisappear = true;
}

void LOSE_Text::OnStart() {
    // Starting at size zero hides the text until StartAnimation lets it grow.
    if (fontSizeToZeroOnStart && text) {
        text->SetFontSize(0.0f);
    }
}

void LOSE_Text::OnFrameUpdate() {
    if (!text) {
        return;
    }
    // Only the lose text stops appearing and pulsing while it disappears.
    text->SetFontSize(ResultTextStep(text->FontSize(), textAppear, textPulsate, textDisappear,
                                     behaviour, appearSpeed, GetScene().GetTime().deltaTime,
                                     minTextSize, maxTextSize, true));
}

} // namespace game
