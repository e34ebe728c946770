/*
 * Falls from shipped page to panel to web address, moving on only when the page is unset or fails
 * to open, or the panel is unset.
 */
#include "game/menu/url_opener.h"

#include "engine/core/device_services.h"
#include "engine/core/scene.h"

namespace game {

void UrlOpener::openPrivacyPolicy() {
    engine::DeviceServices& device = GetScene().System<engine::DeviceServices>();
    if (!privacyPage.empty() && device.OpenShippedPage(privacyPage)) {
        return;
    }
    if (privacyPanel) {
        privacyPanel->SetActive(true);
        return;
    }
    device.OpenUrl(URLToPrivacyPolicy);
}

} // namespace game
