/*
 * Paints a pole in its active or idle colour and switches the idle colour by level. initialize
 * must find the renderer first, as painting is skipped without one.
 */
#include "game/play/pole_color_component.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "game/base/lookup.h"

namespace game {

namespace {

std::string ColorText(engine::Color color) {
    // Components from 0 to 1 give 28 characters, such as (0.350, 1.000, 0.800, 0.350). Longer text
    // would be cut off by snprintf, still terminated.
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f, %.3f)", color.r, color.g, color.b,
                  color.a);
    return text;
}

} // namespace

bool PoleColorComponent::initialize() {
    meshRenderer_ = GetComponent<engine::Renderer>();
    if (!meshRenderer_) {
        return ReportMissing(*this, "Renderer");
    }
    if (levelColors.empty()) {
        return ReportMissing(*this, "level colour");
    }
    idleColor = levelColors[0];
    return true;
}

void PoleColorComponent::ChangeColorOnTouch(const std::string& newColor) {
    // Idle requests pass even while blocked, so a lit pole can still return to rest.
    if (!meshRenderer_ || (isBlocked && newColor != "idleColor")) {
        return;
    }
    if (newColor == "activeColor") {
        meshRenderer_->GetMaterial().SetColor(activeColor);
    } else if (newColor == "idleColor") {
        meshRenderer_->GetMaterial().SetColor(idleColor);
    }
}

void PoleColorComponent::ChangeIdleColor(int levelNumber) {
    // Level 2 reads entry 1. With only two colours, level 3 keeps the previous idle colour, and
    // the repaint below still happens, even while blocked.
    if (levelNumber >= 1 && levelNumber <= 3 &&
        static_cast<std::size_t>(levelNumber) <= levelColors.size()) {
        idleColor = levelColors[static_cast<std::size_t>(levelNumber - 1)];
    }
    if (meshRenderer_) {
        meshRenderer_->GetMaterial().SetColor(idleColor);
    }
    engine::Log::Info(Name() + " i got levelNumber: " + std::to_string(levelNumber));
    engine::Log::Info(Name() + " idelColor is now " + ColorText(idleColor));
}

} // namespace game
