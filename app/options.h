#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/log.h"

namespace app {

struct Options {
    bool headless = false;
    bool autoplay = false;      // the built-in bot plays the blue side
    int players = 1;            // 2: a two-player game; with autoplay a bot plays each side
    std::string scenePath;      // empty: the shipped scene
    std::optional<long> frames; // none: until the scene asks to quit
    std::uint64_t seed = 0;
    std::string inputPath;          // scripted input
    std::string recordPath;         // the session's input, written as a script
    std::string replayPath;         // a recorded session to play again
    std::string screenshotPath;     // the last frame, as a PNG
    std::string dumpPath;           // scene dump written at the end
    std::optional<glm::ivec2> size; // none: 1920 x 1080, or a replay's recorded size
    engine::LogLevel logLevel = engine::LogLevel::Warning;
    bool showHelp = false;
};

struct ParsedOptions {
    Options options;
    std::string error; // empty on success
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);
std::string Usage();

} // namespace app
