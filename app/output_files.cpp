/*
 * Checks, before a run, that its output files can be written without destroying an input or each
 * other. Inputs are gathered first, then each requested output is compared with them and with the
 * outputs already accepted, and last tried for writing. The first conflict or failure is returned
 * as a message, and an empty string means that all passed.
 */
#include "app/output_files.h"

#include <utility>
#include <vector>

#include "engine/core/output_file.h"

namespace app {

namespace {

using NamedPath = std::pair<const char*, std::filesystem::path>;

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // Recognises links to one file, but needs the files to exist. Outputs often do not yet, so the
    // resolved paths are compared next: "out/./a.png" and "out/a.png" match.
    if (std::filesystem::equivalent(a, b, error)) {
        return true;
    }
    const auto left = std::filesystem::weakly_canonical(a, error);
    const auto right = std::filesystem::weakly_canonical(b, error);
    return !error && left == right;
}

} // namespace

std::string CheckOutputFiles(const Options& options, const std::filesystem::path& scenePath) {
    // The scene is listed even when it is the default one, so no output can replace the shipped
    // table.
    std::vector<NamedPath> inputs{{"--scene", scenePath}};
    for (const auto& [name, path] :
         {std::pair{"--input", &options.inputPath}, std::pair{"--replay", &options.replayPath}}) {
        if (!path->empty()) {
            inputs.emplace_back(name, *path);
        }
    }
    std::vector<NamedPath> outputs;
    for (const auto& [name, path] : {std::pair{"--record", &options.recordPath},
                                     std::pair{"--screenshot", &options.screenshotPath},
                                     std::pair{"--dump-state", &options.dumpPath}}) {
        if (path->empty()) {
            continue;
        }
        // Comes before the trial, so a path that is also an input is refused without being tried.
        for (const auto& [otherName, other] : inputs) {
            if (SameFile(*path, other)) {
                return std::string(name) + " " + *path + " is the " + otherName +
                       " file: it would be overwritten";
            }
        }
        for (const auto& [otherName, other] : outputs) {
            if (SameFile(*path, other)) {
                return std::string(name) + " and " + otherName + " both write " + *path;
            }
        }
        // A trial of where the file will be written; the target itself is left alone.
        const engine::OutputFile trial(*path);
        if (!trial.Error().empty()) {
            return std::string(name) + ": cannot write " + *path + ": " + trial.Error();
        }
        // Added only after its own checks, so an output is not compared with itself and each pair
        // is compared once.
        outputs.emplace_back(name, *path);
    }
    return {};
}

} // namespace app
