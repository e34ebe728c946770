/*
 * Passes screen saver, touch and browser requests to SDL, remembering whether the screen saver is
 * held off.
 */
#include "engine/platform/sdl_device_backend.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"

namespace engine {

SdlDeviceBackend::~SdlDeviceBackend() {
    if (holdingScreenSaver_) {
        SDL_EnableScreenSaver();
    }
}

void SdlDeviceBackend::KeepScreenAwake(bool awake) {
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
    // Follows the latest request, so the destructor switches the screen saver back on only while a
    // hold is in force.
    holdingScreenSaver_ = awake;
}

bool SdlDeviceBackend::TouchScreen() const {
    return SDL_GetNumTouchDevices() > 0;
}

void SdlDeviceBackend::OpenUrl(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning("Cannot open " + address + " in the browser: " + SDL_GetError());
    }
}

} // namespace engine
