/*
 * Applies two independent switches in OnStart: one asks the device services to keep the screen
 * awake, the other deactivates a menu button found by name.
 */
#include "game/menu/exibition_settings.h"

#include "engine/core/device_services.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game {

void ExibitionSettings::OnStart() {
    // Read only here, so changing neverSleep later has no effect.
    if (neverSleep) {
        GetScene().System<engine::DeviceServices>().KeepScreenAwake(true);
    }
    if (deactivateMenuButtonOnStart) {
        if (engine::SceneObject* menuButton = GetScene().Find("ToSubmenu")) {
            menuButton->SetActive(false);
        } else {
            engine::Log::Warning("No Object named 'ToSubmenu' found");
        }
    }
}

} // namespace game
