/*
 * Picks one of two wordings from whether the device reports a touch screen, once at start-up, so a
 * later change goes unnoticed.
 */
#include "game/menu/device_text.h"

#include "engine/core/device_services.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/base/lookup.h"

namespace game {

void DeviceText::OnStart() {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) {
        ReportMissing(*this, "Text");
        return;
    }
    const bool touch = GetScene().System<engine::DeviceServices>().HasTouchScreen();
    text->SetText(touch ? touchText : desktopText);
}

} // namespace game
