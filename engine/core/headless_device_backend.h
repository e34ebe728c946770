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
    // Ships no pages unless a test says otherwise; records each page asked for.
    bool OpenShippedPage(const std::string& page) override;
    void SetShipsPages(bool ships) { shipsPages_ = ships; }
    const std::vector<std::string>& OpenedPages() const { return openedPages_; }
    // false unless a test says otherwise.
    bool HasTouchScreen() const override { return touchScreen_; }
    void SetTouchScreen(bool touch) { touchScreen_ = touch; }
    // Records each buzz's length, oldest first.
    void Vibrate(int milliseconds) override { pulses_.push_back(milliseconds); }
    const std::vector<int>& Pulses() const { return pulses_; }

    bool ScreenAwake() const { return screenAwake_; }
    // Every address asked for, oldest first.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

private:
    bool screenAwake_ = false;
    bool touchScreen_ = false;
    bool shipsPages_ = false;
    std::vector<std::string> openedPages_;
    std::vector<std::string> openedUrls_;
    std::vector<int> pulses_;
};

} // namespace engine
