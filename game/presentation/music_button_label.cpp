/*
 * Copies the switch's state into the label's text every frame, while both are set.
 */
#include "game/presentation/music_button_label.h"

namespace game {

void MusicButtonLabel::OnFrameUpdate() {
    if (musicSwitch && label) {
        label->SetText(musicSwitch->music_on ? onText : offText);
    }
}

} // namespace game
