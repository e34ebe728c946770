#pragma once

// The browser build's stand-in for libepoxy: WebGL 2 is OpenGL ES 3.0, and the
// renderer picks its shader dialect by asking which API it has.
#include <cstring>

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

// KHR_parallel_shader_compile's query, which WebGL 2's header leaves out.
#define GL_COMPLETION_STATUS_KHR 0x91B1

// The default framebuffer's one colour buffer, which OpenGL ES calls GL_BACK.
#define GL_BACK_LEFT GL_BACK

inline bool epoxy_is_desktop_gl() {
    return false;
}

inline int epoxy_gl_version() {
    return 30;
}

// WebGL names an extension without the "GL_" in front, and offers it only once asked for.
inline bool epoxy_has_gl_extension(const char* name) {
    const char* webName = std::strncmp(name, "GL_", 3) == 0 ? name + 3 : name;
    return emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), webName);
}
