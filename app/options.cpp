/*
 * Turns the command line into an Options value or one error message. ParseOptions walks the
 * arguments once, offering each to SetFlag and then, if TakesValue knows it, passing it with the
 * next argument to SetValue. The first problem ends the walk, and the fields set so far stay in
 * the result, so callers must look at the error first. Contradictions between options are judged
 * after the walk, which makes the order of the arguments irrelevant to them.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <set>
#include <utility>

namespace app {

namespace {

// The whole text must be the number: "12x" fails because parsing stops before the end, and empty
// text, a leading space or plus sign, or a value too large for Number fails too. value may already
// be changed on failure, as "12x" leaves 12 in it.
template <class Number> bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && last == end;
}

// The --size error message in SetValue spells this limit out as 16384, so change both together.
constexpr int kLargestSide = 16384;

// "1280x720": two whole numbers of pixels joined by an x.
bool ParseSize(const std::string& text, glm::ivec2& size) {
    // Splits at the first x. In "1280x720x2" the second part is "720x2", which ParseNumber
    // refuses.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseNumber(text.substr(0, x), size.x) && ParseNumber(text.substr(x + 1), size.y) &&
           size.x >= 1 && size.y >= 1 && size.x <= kLargestSide && size.y <= kLargestSide;
}

// The options that name a file, and where each goes.
const std::pair<const char*, std::string Options::*> kPathOptions[] = {
    {"--scene", &Options::scenePath},           {"--input", &Options::inputPath},
    {"--record", &Options::recordPath},         {"--replay", &Options::replayPath},
    {"--screenshot", &Options::screenshotPath}, {"--dump-state", &Options::dumpPath},
};
// The other options with a value.
const std::set<std::string> kValueOptions = {"--frames", "--players", "--seed", "--size",
                                             "--log-level"};

// A name listed in kValueOptions needs its own branch in SetValue, or its value would be read as a
// log level.
bool TakesValue(const std::string& option) {
    return kValueOptions.contains(option) ||
           std::any_of(std::begin(kPathOptions), std::end(kPathOptions),
                       [&](const auto& path) { return option == path.first; });
}

// Sets an option that stands alone; false for any other.
bool SetFlag(const std::string& option, Options& options) {
    if (option == "--headless") {
        options.headless = true;
    } else if (option == "--autoplay") {
        options.autoplay = true;
    } else if (option == "--help" || option == "-h") {
        options.showHelp = true;
    } else {
        return false;
    }
    return true;
}

// Sets an option from its value; what is wrong with the value, or empty.
std::string SetValue(const std::string& option, const std::string& text, Options& options) {
    // Each table entry holds a pointer to a member of Options, so a new file option needs only a
    // new row to be parsed. The path is stored unchecked.
    for (const auto& [name, field] : kPathOptions) {
        if (option == name) {
            options.*field = text;
            return {};
        }
    }
    // The last branch of this chain has no name test: ParseOptions passes on only names TakesValue
    // accepts, which leaves --log-level.
    if (option == "--frames") {
        long frames = 0;
        // Zero is allowed and differs from leaving the option out, which keeps frames unset.
        if (!ParseNumber(text, frames) || frames < 0) {
            return "--frames expects a whole number of frames, got \"" + text + "\"";
        }
        options.frames = frames;
    } else if (option == "--players") {
        if (text != "1" && text != "2") {
            return "--players expects 1 or 2, got \"" + text + "\"";
        }
        options.players = text == "2" ? 2 : 1;
    } else if (option == "--seed") {
        // The seed is unsigned, so from_chars refuses a minus sign and "-1" is an error rather
        // than a huge seed.
        if (!ParseNumber(text, options.seed)) {
            return "--seed expects a non-negative whole number, got \"" + text + "\"";
        }
    } else if (option == "--size") {
        glm::ivec2 size;
        if (!ParseSize(text, size)) {
            return "--size expects WIDTHxHEIGHT in pixels, each 1 to 16384, got \"" + text + "\"";
        }
        options.size = size;
    } else if (!engine::Log::ParseLevel(text, options.logLevel)) {
        return "--log-level expects info, warning or error, got \"" + text + "\"";
    }
    return {};
}

// Options that contradict each other; empty when none do.
std::string CheckCombination(const Options& options, bool seedGiven) {
    // Only the first contradiction found is returned. An empty path means that its option was not
    // given.
    if (!options.inputPath.empty() && !options.replayPath.empty()) {
        return "--input and --replay both give the input: choose one";
    }
    if (options.autoplay && (!options.inputPath.empty() || !options.replayPath.empty())) {
        return "--autoplay makes its own input: leave out --input and --replay";
    }
    if (options.players == 2 && !options.autoplay) {
        return "--players 2 picks the two-player game for --autoplay: add --autoplay, or tap 2 "
               "Players on the start screen";
    }
    if (options.size && !options.replayPath.empty()) {
        return "--replay plays at the screen size it was recorded at: leave out --size";
    }
    // seedGiven comes from the argument list because options.seed cannot tell an explicit "--seed
    // 0" from the default.
    if (seedGiven && !options.replayPath.empty()) {
        return "--replay plays with the seed it was recorded with: leave out --seed";
    }
    return {};
}

} // namespace

std::string Usage() {
    // The defaults quoted in this text are written by hand and must follow the code that sets
    // them.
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
    // Names seen so far, with -h stored as --help so that giving both counts as a repeat.
    std::set<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // A second value would silently win over the first.
        if (option.starts_with("-") && !given.insert(option == "-h" ? "--help" : option).second) {
            parsed.error = option + " is given twice";
            return parsed;
        }
        if (SetFlag(option, parsed.options)) {
            continue;
        }
        if (!TakesValue(option)) {
            parsed.error = "unknown option \"" + option + "\"";
            return parsed;
        }
        // The bounds test must come first, since it guards the read of the next argument. An empty
        // value is refused because an empty path in Options stands for an absent option.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            parsed.error = option + " needs a value";
            return parsed;
        }
        // Steps past the value so that the loop does not read it as an option. A value may begin
        // with a dash: "--record -h" records to a file named -h and shows no help.
        parsed.error = SetValue(option, arguments[++i], parsed.options);
        if (!parsed.error.empty()) {
            return parsed;
        }
    }
    // Runs even when help was asked for, so "--help --players 2" reports the missing --autoplay.
    parsed.error = CheckCombination(parsed.options, given.contains("--seed"));
    return parsed;
}

} // namespace app
