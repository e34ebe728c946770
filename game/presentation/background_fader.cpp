/*
 * Lowers the background's alpha from 1 frame by frame once asked, then records completion so that
 * the fade can't run a second time.
 */
#include "game/presentation/background_fader.h"

#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace game {

void BackgroundFader::FadeOut() {
    if (!isallreadyInvisible_) {
        fadeOut_ = true;
    }
}

void BackgroundFader::OnStart() {
    if (!gameObjectStartsActive) {
        Owner().SetActive(false);
    }
}

void BackgroundFader::OnFrameUpdate() {
    if (!fadeOut_) {
        return;
    }
    if (alphaValue_ > 0.0f) {
        // Scaling by frame time keeps the speed independent of frame rate: a fadeTime of 0.5 takes
        // about two seconds.
        alphaValue_ -= GetScene().GetTime().deltaTime * fadeTime;
        if (background) {
            background->SetColor({1.0f, 1.0f, 1.0f, alphaValue_});
        }
    } else {
        isallreadyInvisible_ = true;
        fadeOut_ = false;
    }
}

} // namespace game
