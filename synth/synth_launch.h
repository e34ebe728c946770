#pragma once

#include <future>

namespace sounds {

// Synthesis spreads over threads of its own. The browser build has no threads: there
// each part is made on the calling thread when its result is asked for.
#ifdef __EMSCRIPTEN__
inline constexpr std::launch kSynthLaunch = std::launch::deferred;
#else
inline constexpr std::launch kSynthLaunch = std::launch::async;
#endif

} // namespace sounds
