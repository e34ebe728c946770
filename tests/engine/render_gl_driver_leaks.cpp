#include "render_gl_driver_leaks.h"

#include <cstring>

#include <dlfcn.h>
#include <link.h>

// Mesa's EGL and GLX front ends and its drivers keep a few one-time allocations until the
// process ends; they are not ours to free. Only LeakSanitizer reads this.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:_dri.so\n";
}

namespace engine::fixtures {

void KeepGlDriversLoaded() {
    // A driver unloaded when its last context goes would leave its allocations without a
    // module name; reopening a loaded one with RTLD_NODELETE keeps it.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "_dri.so") != nullptr) {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

} // namespace engine::fixtures
