/*
 * Moves a black overlay's alpha a little each frame towards the end its order names, then clears
 * the order. The static calls only find an overlay by object name and store the order there; the
 * visible change comes from that overlay's own frame updates.
 */
#include "game/presentation/new_image_fader.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/base/lookup.h"

namespace game {

void newImageFader::Order(const char* objectName, const char* order) {
    engine::Scene* scene = engine::Scene::Current();
    newImageFader* fader = scene ? FindComponent<newImageFader>(*scene, objectName) : nullptr;
    if (!fader) {
        engine::Log::Warning(std::string("No active Object named '") + objectName +
                             "' with a newImageFader found");
        return;
    }
    fader->order = order;
}

bool newImageFader::FadeIn() {
    Order("Dark Image", "FadeIn");
    return false;
}

void newImageFader::FadeOut() {
    Order("Dark Image", "FadeOut");
}

void newImageFader::FadeInFullDark() {
    Order("Dark Image for Start Level", "FadeIn");
}

void newImageFader::FadeOutFullDark() {
    Order("Dark Image for Start Level", "FadeOut");
}

void newImageFader::OnStart() {
    blackImage_ = GetComponent<engine::Image>();
}

void newImageFader::OnFrameUpdate() {
    const float dt = GetScene().GetTime().deltaTime;
    if (order == "FadeIn") {
        // The limit is tested before the step, so alpha can end slightly past it: at 0.68 with
        // limit 0.7, rate 1 and a 0.05 s frame, it ends at 0.73.
        if (alphaValue_ < grayAlphaValue) {
            alphaValue_ += dt * fadeInTime;
        } else {
            order.clear();
            return;
        }
    } else if (order == "FadeOut") {
        if (alphaValue_ > 0.0f) {
            alphaValue_ -= dt * fadeOutTime;
        } else {
            order.clear();
            return;
        }
    } else {
        return;
    }
    // Without an image alpha still advances, so the order still completes.
    if (blackImage_) {
        blackImage_->SetColor({0.0f, 0.0f, 0.0f, alphaValue_});
    }
}

} // namespace game
