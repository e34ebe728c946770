#pragma once

#include "engine/core/device_backend.h"

namespace engine {

// The window build's device services through SDL: the screen saver is off while the
// screen is kept awake, and addresses open in the system's browser. Needs SDL's video
// subsystem, which the window brings up.
class SdlDeviceBackend : public DeviceBackend {
public:
    SdlDeviceBackend() = default;
    SdlDeviceBackend(const SdlDeviceBackend&) = delete;
    SdlDeviceBackend& operator=(const SdlDeviceBackend&) = delete;
    // Gives the screen saver back if it was held off.
    ~SdlDeviceBackend() override;

    void KeepScreenAwake(bool awake) override;
    // Logs a warning with SDL's reason when the browser cannot be started.
    void OpenUrl(const std::string& address) override;
    // The desktop game shows its pages itself.
    bool OpenShippedPage(const std::string& /*page*/) override { return false; }
    bool HasTouchScreen() const override;
    // Desktops have nothing to buzz.
    void Vibrate(int /*milliseconds*/) override {}

private:
    bool holdingScreenSaver_ = false;
};

} // namespace engine
