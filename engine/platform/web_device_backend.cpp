/*
 * Forwards device requests to hooks on the page's Module object. Each hook is looked up at the
 * call, so a page without it simply ignores the request.
 */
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

void WebDeviceBackend::OpenUrl(const std::string& address) {
    // The text crosses as a pointer into the program's memory and is decoded during the call,
    // while the string is still alive.
    EM_ASM(
        {
            if (Module.openUrl) {
                Module.openUrl(UTF8ToString($0));
            }
        },
        address.c_str());
}

bool WebDeviceBackend::OpenShippedPage(const std::string& page) {
    EM_ASM(
        {
            if (Module.openUrl) {
                // Resolves a relative page name against the document's base address, giving
                // openUrl an absolute one.
                Module.openUrl(new URL(UTF8ToString($0), document.baseURI).href);
            }
        },
        page.c_str());
    return true;
}

bool WebDeviceBackend::HasTouchScreen() const {
    // Either sign is enough: a reported touch point or the presence of touch events.
    return EM_ASM_INT(
               { return (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) ? 1 : 0; }) != 0;
}

void WebDeviceBackend::Vibrate(int milliseconds) {
    EM_ASM(
        {
            if (Module.vibrate) {
                Module.vibrate($0);
            }
        },
        milliseconds);
}

} // namespace engine
