#pragma once

#include "engine/core/device_backend.h"

namespace engine {

// The web page's device services: the page holds a screen wake lock while the screen is
// kept awake, and opens addresses in a new browser tab (web/index.html).
class WebDeviceBackend : public DeviceBackend {
public:
    void KeepScreenAwake(bool awake) override;
    void OpenUrl(const std::string& address) override;
    // Opens the page beside index.html through the page's openUrl.
    bool OpenShippedPage(const std::string& page) override;
    bool HasTouchScreen() const override;
    // Through the page's vibrate, which buzzes only while the page is seen and awake.
    void Vibrate(int milliseconds) override;
};

} // namespace engine
