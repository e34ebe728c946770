/*
 * Passes the game's device requests to the installed backend, keeping the wanted screen state
 * itself and checking web addresses before they go through.
 */
#include "engine/core/device_services.h"

#include <string>

#include "engine/core/headless_device_backend.h"
#include "engine/core/log.h"
#include "engine/core/web_address.h"

namespace engine {

DeviceServices::DeviceServices(Scene& /*scene*/)
    : backend_(std::make_unique<HeadlessDeviceBackend>()) {}

void DeviceServices::SetBackend(std::unique_ptr<DeviceBackend> backend) {
    if (!backend) {
        return;
    }
    backend_ = std::move(backend);
    // Repeats an earlier request to the new backend, which has not seen it. When the flag is
    // false, nothing is sent.
    if (screenAwake_) {
        backend_->KeepScreenAwake(true);
    }
}

void DeviceServices::KeepScreenAwake(bool awake) {
    screenAwake_ = awake;
    backend_->KeepScreenAwake(awake);
}

bool DeviceServices::OpenUrl(std::string_view address) {
    const WebAddressCheck check = CheckWebAddress(address);
    if (!check.ok) {
        // The address was refused, so it is escaped before it goes into a log line.
        Log::Warning("Not opening \"" + EscapedForLog(address) + "\": " + check.reason);
        return false;
    }
    backend_->OpenUrl(std::string(address));
    return true;
}

} // namespace engine
