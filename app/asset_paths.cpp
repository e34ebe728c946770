/*
 * Builds a short list of candidate folders from the running executable's own path and a
 * compile-time source path, and returns the first that is a directory.
 */
#include "app/asset_paths.h"

#include <system_error>
#include <vector>

namespace app {

namespace {

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : self.parent_path();
}

} // namespace

std::optional<std::filesystem::path> FindAssetsDirectory() {
    const std::filesystem::path exe = ExecutableDirectory();
    std::vector<std::filesystem::path> candidates;
    // An unreadable link gives an empty path; joined with assets it would become relative and
    // depend on the working directory.
    if (!exe.empty()) {
        candidates.push_back(exe / "assets");
        candidates.push_back(exe.parent_path() / "share" / "tablefootball" / "assets");
    }
    candidates.push_back(std::filesystem::path(TF_SOURCE_DIR) / "assets");
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace app
