#pragma once

#include <string>

namespace engine {

// What the device does for the game besides drawing, sound and input: one per platform
// (the window build's SDL, the web page, headless). Reached only through DeviceServices,
// which checks what it hands on.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;

    // true: the screen neither dims nor locks while the game runs; false: the system's
    // own timeout applies again.
    virtual void KeepScreenAwake(bool awake) = 0;
    // Shows the address in the device's web browser. It has passed CheckWebAddress.
    // A failure is logged; nothing is returned, as the game cannot act on it.
    virtual void OpenUrl(const std::string& address) = 0;
    // Whether the player plays with fingers on a touch screen rather than a mouse and
    // keys, so the game can word its hints for the device.
    virtual bool TouchScreen() const = 0;
};

} // namespace engine
