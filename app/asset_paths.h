#pragma once

#include <filesystem>
#include <optional>

namespace app {

// The shipped assets folder: beside the executable, in an installed share folder,
// or in the source tree the executable was built from; whichever exists first, so
// the game runs from any working directory.
std::optional<std::filesystem::path> FindAssetsDirectory();

} // namespace app
