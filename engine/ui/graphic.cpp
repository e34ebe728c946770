/*
 * The tint is worked out on demand from the fade's two colours, start time and duration, so a
 * running fade needs no update.
 */
#include "engine/ui/graphic.h"

#include <glm/common.hpp>

#include "engine/core/scene.h"

namespace engine {

Color Graphic::Tint() const {
    if (fadeDuration_ <= 0.0f) {
        return tintTo_;
    }
    const double elapsed = GetScene().GetTime().time - fadeStart_;
    if (elapsed >= fadeDuration_) {
        return tintTo_;
    }
    const float fraction = static_cast<float>(elapsed / fadeDuration_);
    return glm::mix(tintFrom_, tintTo_, fraction);
}

void Graphic::CrossFadeTint(Color target, float duration) {
    // Read before the fields change, so an interrupted fade continues from its current mix.
    const Color now = Tint();
    tintFrom_ = now;
    tintTo_ = target;
    fadeStart_ = GetScene().GetTime().time;
    fadeDuration_ = now == target ? 0.0f : duration;
}

} // namespace engine
