/*
 * Checks the game's device requests and passes the accepted ones to the current backend. Web
 * addresses go through CheckWebAddress and page names through a character test, and a refusal is
 * logged with the text escaped. screenAwake_ remembers the last request so that a replacement
 * backend can take it over.
 */
#include "engine/core/device_services.h"

#include <algorithm>
#include <cctype>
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
    // Without this, a request made before the swap would be lost with the old backend.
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
        Log::Warning("Not opening \"" + EscapedForLog(address) + "\": " + check.reason);
        return false;
    }
    backend_->OpenUrl(std::string(address));
    return true;
}

bool DeviceServices::OpenShippedPage(std::string_view page) {
    constexpr std::string_view kSuffix = ".html";
    // "help.html" leaves "help"; ".html" alone or another ending leaves nothing and is refused.
    // "a/b.html" and "a.b.html" fail below on the slash and the inner dot.
    const std::string_view stem =
        page.ends_with(kSuffix) ? page.substr(0, page.size() - kSuffix.size()) : std::string_view{};
    const bool plain = !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) {
        // The cast matters: isalnum is undefined for negative char values.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
    if (!plain) {
        Log::Warning("Not opening the page \"" + EscapedForLog(page) +
                     "\": only a plain .html file name beside the game is opened");
        return false;
    }
    return backend_->OpenShippedPage(std::string(page));
}

void DeviceServices::Vibrate(int milliseconds) {
    if (milliseconds > 0) {
        backend_->Vibrate(milliseconds);
    }
}

} // namespace engine
