/*
 * Hands the configured address to the scene's device services on request.
 */
#include "game/menu/url_opener.h"

#include "engine/core/device_services.h"
#include "engine/core/scene.h"

namespace game {

void UrlOpener::openPrivacyPolicy() {
    GetScene().System<engine::DeviceServices>().OpenUrl(URLToPrivacyPolicy);
}

} // namespace game
