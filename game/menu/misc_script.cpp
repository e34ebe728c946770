/*
 * Toggles a scene light found by name on every call, and mirrors a remembered on/off flag, rather
 * than the light's own state, on the label.
 */
#include "game/menu/misc_script.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "game/base/lookup.h"

namespace game {

void MiscScript::LightSwitch() {
    engine::SceneObject* spotLight = GetScene().Find("Spot Light");
    if (!spotLight) {
        engine::Log::Warning("Spot Light = null");
        return;
    }
    engine::Log::Info(Name() + " found " + spotLight->Path());
    engine::Light* light = spotLight->GetComponent<engine::Light>();
    if (!light) {
        ReportMissing(*this, "Light on Spot Light");
        return;
    }
    light->SetEnabled(!lightOn_);
    engine::Log::Info(
        Name() + " light active and enabled: " + (light->IsActiveAndEnabled() ? "true" : "false"));
    // Flipped only after the light was found and set, so a failed lookup leaves flag and label
    // unchanged.
    lightOn_ = !lightOn_;
    ShowState();
}

void MiscScript::ShowState() {
    if (label) {
        label->SetText(lightOn_ ? onText : offText);
    }
}

} // namespace game
