#include "engine/platform/web_device_backend.h"

#include <emscripten/emscripten.h>

namespace engine {

void WebDeviceBackend::KeepScreenAwake(bool awake) {
    EM_ASM(
        {
            if (Module.keepScreenAwake) {
                Module.keepScreenAwake($0 != 0);
            }
        },
        awake);
}

bool WebDeviceBackend::TouchScreen() const {
    return EM_ASM_INT({ return (navigator.maxTouchPoints || 0) > 0 ? 1 : 0; }) != 0;
}

void WebDeviceBackend::OpenUrl(const std::string& address) {
    EM_ASM(
        {
            if (Module.openUrl) {
                Module.openUrl(UTF8ToString($0));
            }
        },
        address.c_str());
}

} // namespace engine
