// Plays seeded matches of the bot (blue) against the computer (red) on the shipped
// table and prints, per level, the bot's win rate, the median goals of each side, the
// median match time, the share of the computer's goals that followed an aimed shot, how
// often the computer caught, rocked and aimed, the share of own goals, the computer's
// mean shot speed and hold time, and the time per match the free ball lay still, and
// where: beyond the goalkeepers' feet by an end wall, by a side board or elsewhere.
//
//   ai_match [--matches N] [--jobs J] [--first-seed S] [--levels 1,2,3] [SCENE]
//
// Each match is the game's own (play_match.h). It also soaks the game: per match and in
// all it counts error and warning lines, balls thrown in again after leaving the table,
// frames in which the ball or a rod has a non-finite position, and undecided matches.
// It exits with 1 when a match cannot run, an error is logged or a position is
// non-finite.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/components/register_engine_components.h"
#include "engine/scene/component_registry.h"
#include "game/setup/register_game_components.h"
#include "tools/ai_match/forked_jobs.h"
#include "tools/ai_match/match_table.h"
#include "tools/ai_match/play_match.h"

namespace {

// One process a job: more would only thrash the machine.
constexpr int kMaxJobs = 256;

struct Settings {
    int matches = 100;
    int jobs = 8;
    std::uint64_t firstSeed = 1;
    std::vector<int> levels = {1, 2, 3};
    std::string scenePath = TF_SOURCE_DIR "/assets/table.json";
};

// The whole of text as a number; false for anything else (a sign, a fraction, an overflow).
template <class Number> bool ParseWhole(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && text[0] != '-' && error == std::errc{} && last == end;
}

// Levels 1 to 3, each once, separated by commas.
bool ParseLevels(const std::string& text, std::vector<int>& levels) {
    levels.clear();
    for (std::size_t at = 0; at <= text.size(); at += 2) {
        const int level = text[at] - '0';
        if (level < 1 || level > 3 || (at + 1 < text.size() && text[at + 1] != ',') ||
            std::find(levels.begin(), levels.end(), level) != levels.end()) {
            return false;
        }
        levels.push_back(level);
    }
    return true;
}

// Sets the option from its value; what it expected when the value does not do.
std::optional<std::string> SetOption(const std::string& option, const std::string& value,
                                     Settings& settings) {
    if (option == "--matches") {
        if (!ParseWhole(value, settings.matches) || settings.matches < 1) {
            return "a whole number of matches, 1 or more";
        }
    } else if (option == "--jobs") {
        if (!ParseWhole(value, settings.jobs) || settings.jobs < 1 || settings.jobs > kMaxJobs) {
            return "a whole number of jobs, 1 to 256";
        }
    } else if (option == "--first-seed") {
        if (!ParseWhole(value, settings.firstSeed)) {
            return "a whole number 0 or more";
        }
    } else if (!ParseLevels(value, settings.levels)) {
        return "levels 1 to 3, each once, separated by commas";
    }
    return std::nullopt;
}

// The settings, or what is wrong with the arguments.
std::optional<Settings> ParseArguments(int argc, char** argv, std::string& problem) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool takesValue = option == "--matches" || option == "--jobs" ||
                                option == "--first-seed" || option == "--levels";
        if (takesValue && i + 1 >= argc) {
            problem = option + " needs a value";
            return std::nullopt;
        }
        if (takesValue) {
            const std::string value = argv[++i];
            if (const auto expected = SetOption(option, value, settings)) {
                problem = option + " expects " + *expected + ", got \"" + value + "\"";
                return std::nullopt;
            }
        } else if (!option.empty() && option[0] != '-') {
            settings.scenePath = option;
        } else {
            problem = "unknown option \"" + option + "\"";
            return std::nullopt;
        }
    }
    return settings;
}

// Plays a level's matches, prints its row and adds them to the soak; false when a match
// did not run.
bool PlayLevel(int level, const Settings& settings, const engine::ComponentRegistry& registry,
               tools::Soak& soak) {
    const tools::JobsRun run =
        tools::RunForkedJobs(settings.matches, settings.jobs, [&](int match) {
            return tools::PlayMatch(settings.scenePath, registry, level,
                                    settings.firstSeed + static_cast<std::uint64_t>(match));
        });
    for (const std::string& failure : run.failures) {
        std::fprintf(stderr, "ai_match: level %d: %s\n", level, failure.c_str());
    }
    const bool allRan = static_cast<int>(run.results.size()) == settings.matches;
    if (!allRan) {
        std::fprintf(stderr, "ai_match: level %d: %zu of %d matches ran\n", level,
                     run.results.size(), settings.matches);
    }
    tools::PrintLevel(level, run.results);
    tools::AddToSoak(level, run.results, soak);
    return allRan && run.failures.empty();
}

} // namespace

int main(int argc, char** argv) {
    std::string problem;
    const std::optional<Settings> settings = ParseArguments(argc, argv, problem);
    if (!settings) {
        std::fprintf(stderr,
                     "ai_match: %s\nusage: ai_match [--matches N] [--jobs J] [--first-seed S] "
                     "[--levels 1,2,3] [SCENE]\n",
                     problem.c_str());
        return 2;
    }
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);

    bool failed = false;
    tools::Soak soak;
    tools::PrintTableHeader();
    for (int level : settings->levels) {
        failed = !PlayLevel(level, *settings, registry, soak) || failed;
    }
    tools::PrintSoak(soak);
    return failed || soak.errors || soak.nonFiniteFrames ? 1 : 0;
}
