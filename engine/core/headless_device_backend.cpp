/*
 * Stands in for a platform by logging or recording what the game asks of it.
 */
#include "engine/core/headless_device_backend.h"

#include "engine/core/log.h"

namespace engine {

void HeadlessDeviceBackend::KeepScreenAwake(bool awake) {
    screenAwake_ = awake;
    Log::Info(awake ? "Keeping the screen awake" : "The screen may sleep again");
}

void HeadlessDeviceBackend::OpenUrl(const std::string& address) {
    openedUrls_.push_back(address);
    Log::Info("Would open " + address + " in the browser");
}

bool HeadlessDeviceBackend::OpenShippedPage(const std::string& page) {
    // Recorded even when the answer is false, so a refused page still shows up in OpenedPages.
    openedPages_.push_back(page);
    return shipsPages_;
}

} // namespace engine
