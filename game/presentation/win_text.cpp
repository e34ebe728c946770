/*
 * Sets the phase flags that ResultTextStep reads and updates as it moves the font size each frame.
 * Starting cancels a disappearance under way, and ending cancels growth and pulsing.
 */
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
    // False leaves the other phases alone while disappearing; EndWinAnimation has already cleared
    // them.
    text->SetFontSize(ResultTextStep(text->FontSize(), winAppear, winPulsate, textDisappear,
                                     behaviour, appearSpeed, GetScene().GetTime().deltaTime,
                                     minTextSize, maxTextSize, false));
}

} // namespace game
