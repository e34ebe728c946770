#include "app/options.h"

#include <charconv>
#include <set>

namespace app {

namespace {

template <class Number> bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && last == end;
}

constexpr int kLargestSide = 16384;

// "1280x720": two whole numbers of pixels joined by an x.
bool ParseSize(const std::string& text, glm::ivec2& size) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseNumber(text.substr(0, x), size.x) && ParseNumber(text.substr(x + 1), size.y) &&
           size.x >= 1 && size.y >= 1 && size.x <= kLargestSide && size.y <= kLargestSide;
}

} // namespace

std::string Usage() {
    return "usage: tablefootball [--headless] [--autoplay] [--players 1|2] [--scene FILE]\n"
           "                     [--frames N] [--seed N] [--input FILE] [--record FILE]\n"
           "                     [--replay FILE] [--size WxH]\n"
           "                     [--screenshot FILE.png] [--dump-state FILE]\n"
           "                     [--log-level info|warning|error]\n"
           "  --headless        no window, no sound; fixed 1/60 s frames as fast as possible\n"
           "  --autoplay        the built-in bot plays the blue side through touches\n"
           "  --players N       1 (default) or 2; with --autoplay, 2 lets a bot play red too,\n"
           "                    each on its own half of the screen\n"
           "  --scene FILE      the scene to play (default: the shipped table)\n"
           "  --frames N        stop after N frames (default: when the scene asks to quit)\n"
           "  --seed N          seed of every random draw (default 0)\n"
           "  --input FILE      scripted touches, shakes and keys\n"
           "  --record FILE     write this session's input as a script\n"
           "  --replay FILE     play a recorded session again, with its seed and screen size\n"
           "  --size WxH        the window's, or the headless screen's, size in pixels\n"
           "                    (default 1920x1080)\n"
           "  --screenshot FILE write the last frame as a PNG (drawn offscreen when headless)\n"
           "  --dump-state FILE write the scene's final state as JSON\n"
           "  --log-level L     the lowest level of log line shown (default warning)\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    std::set<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // A second value would silently win over the first.
        if (option.starts_with("-") && !given.insert(option == "-h" ? "--help" : option).second) {
            parsed.error = option + " is given twice";
            return parsed;
        }
        const auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                parsed.error = option + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--autoplay") {
            options.autoplay = true;
        } else if (option == "--help" || option == "-h") {
            options.showHelp = true;
        } else if (option == "--scene") {
            if (!value(options.scenePath)) {
                return parsed;
            }
        } else if (option == "--input") {
            if (!value(options.inputPath)) {
                return parsed;
            }
        } else if (option == "--record") {
            if (!value(options.recordPath)) {
                return parsed;
            }
        } else if (option == "--replay") {
            if (!value(options.replayPath)) {
                return parsed;
            }
        } else if (option == "--screenshot") {
            if (!value(options.screenshotPath)) {
                return parsed;
            }
        } else if (option == "--dump-state") {
            if (!value(options.dumpPath)) {
                return parsed;
            }
        } else if (option == "--frames") {
            long frames = 0;
            if (!value(text)) {
                return parsed;
            }
            if (!ParseNumber(text, frames) || frames < 0) {
                parsed.error = "--frames expects a whole number of frames, got \"" + text + "\"";
                return parsed;
            }
            options.frames = frames;
        } else if (option == "--players") {
            if (!value(text)) {
                return parsed;
            }
            if (text != "1" && text != "2") {
                parsed.error = "--players expects 1 or 2, got \"" + text + "\"";
                return parsed;
            }
            options.players = text == "2" ? 2 : 1;
        } else if (option == "--seed") {
            if (!value(text)) {
                return parsed;
            }
            if (!ParseNumber(text, options.seed)) {
                parsed.error = "--seed expects a non-negative whole number, got \"" + text + "\"";
                return parsed;
            }
        } else if (option == "--size") {
            if (!value(text)) {
                return parsed;
            }
            glm::ivec2 size;
            if (!ParseSize(text, size)) {
                parsed.error =
                    "--size expects WIDTHxHEIGHT in pixels, each 1 to 16384, got \"" + text + "\"";
                return parsed;
            }
            options.size = size;
        } else if (option == "--log-level") {
            if (!value(text)) {
                return parsed;
            }
            if (!engine::Log::ParseLevel(text, options.logLevel)) {
                parsed.error = "--log-level expects info, warning or error, got \"" + text + "\"";
                return parsed;
            }
        } else {
            parsed.error = "unknown option \"" + option + "\"";
            return parsed;
        }
    }
    if (!options.inputPath.empty() && !options.replayPath.empty()) {
        parsed.error = "--input and --replay both give the input: choose one";
    } else if (options.autoplay && (!options.inputPath.empty() || !options.replayPath.empty())) {
        parsed.error = "--autoplay makes its own input: leave out --input and --replay";
    } else if (options.players == 2 && !options.autoplay) {
        parsed.error = "--players 2 picks the two-player game for --autoplay: add --autoplay, or "
                       "tap 2 Players on the start screen";
    } else if (options.size && !options.replayPath.empty()) {
        parsed.error = "--replay plays at the screen size it was recorded at: leave out --size";
    } else if (given.contains("--seed") && !options.replayPath.empty()) {
        parsed.error = "--replay plays with the seed it was recorded with: leave out --seed";
    }
    return parsed;
}

} // namespace app
