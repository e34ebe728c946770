#pragma once

#include "app/options.h"

namespace app {

// Loads the scene, wires input, plays it in a window or headless, and writes the
// dump. Returns the process exit code; failures are reported on standard error.
int RunGame(const Options& options);

} // namespace app
