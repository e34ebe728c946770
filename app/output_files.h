#pragma once

#include <filesystem>
#include <string>

#include "app/options.h"

namespace app {

// Checks the files a run will write before it starts: none may be a file the run
// reads or another output, and each must be one that can be written (the target is
// left as it is until the run writes it whole). The first problem, or empty.
std::string CheckOutputFiles(const Options& options, const std::filesystem::path& scenePath);

} // namespace app
