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
    // Shows a page shipped beside the game, named by a plain file name that has been
    // checked. false where the platform ships no pages, so the game shows its own.
    virtual bool OpenShippedPage(const std::string& page) = 0;
    // Whether the player plays with fingers on the screen rather than a mouse and keys.
    virtual bool HasTouchScreen() const = 0;
    // A short buzz of the given length, felt in the hand; nothing where the device has
    // no vibration.
    virtual void Vibrate(int milliseconds) = 0;
};

} // namespace engine
