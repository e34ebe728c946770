#pragma once

#include <memory>
#include <string_view>

#include "engine/core/device_backend.h"
#include "engine/core/scene_system.h"

namespace engine {

class Scene;

// The device services the game may ask for: keeping the screen awake and opening a web
// address in the browser. Reached through Scene::System<DeviceServices>(); starts with the
// headless backend, and the program installs the platform's own when it has a window.
class DeviceServices : public SceneSystem {
public:
    explicit DeviceServices(Scene& scene);

    // The new backend takes over whether the screen is kept awake; the old one is
    // destroyed. nullptr is ignored.
    void SetBackend(std::unique_ptr<DeviceBackend> backend);
    DeviceBackend& Backend() { return *backend_; }

    void KeepScreenAwake(bool awake);
    bool ScreenKeptAwake() const { return screenAwake_; }

    // Hands the address to the browser if CheckWebAddress accepts it; otherwise logs a
    // warning with the reason and opens nothing. Returns whether it was handed on.
    bool OpenUrl(std::string_view address);
    // Shows a page shipped beside the game: a plain file name ending ".html" (letters,
    // digits, "-", "_" and one ".html"), anything else is refused with a warning. false
    // when refused or when the platform ships no pages.
    bool OpenShippedPage(std::string_view page);
    // See DeviceBackend::HasTouchScreen.
    bool HasTouchScreen() const { return backend_->HasTouchScreen(); }
    // See DeviceBackend::Vibrate; a length of zero or less buzzes nothing.
    void Vibrate(int milliseconds);

private:
    std::unique_ptr<DeviceBackend> backend_;
    bool screenAwake_ = false;
};

} // namespace engine
