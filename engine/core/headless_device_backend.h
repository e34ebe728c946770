#pragma once

#include <string>
#include <vector>

#include "engine/core/device_backend.h"

namespace engine {

// Shows nothing and opens nothing: logs each request at info level and remembers it, so
// headless runs and tests can see what the game asked for.
class HeadlessDeviceBackend : public DeviceBackend {
public:
    void KeepScreenAwake(bool awake) override;
    void OpenUrl(const std::string& address) override;
    // false (a mouse and keys) unless set.
    bool TouchScreen() const override { return touchScreen_; }
    void SetTouchScreen(bool touchScreen) { touchScreen_ = touchScreen; }

    bool ScreenAwake() const { return screenAwake_; }
    // Every address asked for, oldest first.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

private:
    bool screenAwake_ = false;
    bool touchScreen_ = false;
    std::vector<std::string> openedUrls_;
};

} // namespace engine
