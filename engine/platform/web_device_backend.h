#pragma once

#include "engine/core/device_backend.h"

namespace engine {

// The web page's device services: the page holds a screen wake lock while the screen is
// kept awake, and opens addresses in a new browser tab (web/index.html).
class WebDeviceBackend : public DeviceBackend {
public:
    void KeepScreenAwake(bool awake) override;
    void OpenUrl(const std::string& address) override;
    // The browser reports touch points: a phone or a tablet.
    bool TouchScreen() const override;
};

} // namespace engine
