#pragma once

namespace engine {

// Links the widget pass's program: canvas-pixel positions, texture coordinates and
// straight-alpha vertex colours times one texture. Needs a current GL context. 0 when it
// does not build; the compiler's log is logged as an error.
unsigned int CreateUiProgram();

} // namespace engine
