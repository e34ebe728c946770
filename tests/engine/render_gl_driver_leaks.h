#pragma once

namespace engine::fixtures {

// Keeps the loaded OpenGL drivers mapped until the process ends, so that LeakSanitizer
// can still name them at exit and skip their one-time allocations. Call it once a
// context exists.
void KeepGlDriversLoaded();

} // namespace engine::fixtures
