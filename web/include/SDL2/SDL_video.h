#pragma once

// The browser build's answer to the renderer's one SDL question: is a context current?
#include <emscripten/html5_webgl.h>

inline void* SDL_GL_GetCurrentContext() {
    return reinterpret_cast<void*>(emscripten_webgl_get_current_context());
}
