#pragma once

// The browser build's stand-in for libepoxy: WebGL 2 is OpenGL ES 3.0, and the
// renderer picks its shader dialect by asking which API it has.
#include <GLES3/gl3.h>

// The default framebuffer's one colour buffer, which OpenGL ES calls GL_BACK.
#define GL_BACK_LEFT GL_BACK

inline bool epoxy_is_desktop_gl() {
    return false;
}

inline int epoxy_gl_version() {
    return 30;
}
