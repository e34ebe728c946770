// Plays seeded matches of the bot (blue) against the computer (red) on the shipped
// table and prints, per level, the bot's win rate, the median goals of each side, the
// median match time, the share of the computer's goals that followed an aimed shot, how
// often the computer caught, rocked and aimed, the share of own goals, the computer's
// mean shot speed and hold time, and the time per match the free ball lay still, and
// where: beyond the goalkeepers' feet by an end wall, by a side board or elsewhere.
//
//   ai_match [--matches N] [--jobs J] [--first-seed S] [--levels 1,2,3] [SCENE]
//
// Each match is the game's own: the bot presses Start, the level's tuning is applied as
// the match begins, the goal planes count and the match ends where the table ends it
// (a side at its goal limit), or undecided after 20 minutes of game time.
//
// It also soaks the game: per match and in all it counts error and warning lines,
// balls thrown in again after leaving the table, frames in which the ball or a rod has
// a non-finite position, and undecided matches. Error lines are passed on to standard
// error. It exits with 1 when a match cannot run, an error is logged or a position is
// non-finite.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/create_audio_backend.h"
#include "engine/components/register_engine_components.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/headless_loop.h"
#include "engine/scene/component_registry.h"
#include "game/ai/difficulty.h"
#include "game/bot/blue_bot.h"
#include "game/match/score_manager.h"
#include "game/play/catch_and_shoot.h"
#include "game/setup/class_wide_state.h"
#include "game/setup/register_game_components.h"
#include "synth/game_sounds.h"
#include "tools/table_tool/table_tool.h"

namespace {

constexpr double kMaxSeconds = 20 * 60;
constexpr float kRockedDistance = 0.001f; // a held rod moved this far has rocked
constexpr float kDeadSpeed = 0.05f;       // m/s: a free ball this slow lies still
constexpr float kGoalMouthX = 0.6f;       // a ball further out lies in a goal
// Where a still ball lies: beyond the goalkeepers' feet, by an end wall; this near a
// side board, by it.
constexpr float kBehindKeeperX = 0.545f;
constexpr float kByBoardZ = 0.3f;
// A touch is judged by where the ball goes this soon after it: the ball meets the foot
// a moment after it enters the figure's volume.
constexpr double kTouchSeconds = 0.1;

struct Result {
    int blue = 0;
    int red = 0;
    bool over = false;
    double seconds = 0;
    int redAimedGoals = 0;
    int redCatches = 0;
    int redRocks = 0;
    int redAimedShots = 0;
    int redRandomShots = 0;
    int ownGoals = 0;
    double redShotSpeeds = 0;  // summed, m/s
    double redHoldSeconds = 0; // summed over catches
    double deadSeconds = 0;
    double deadByEndWalls = 0;   // of deadSeconds
    double deadBySideBoards = 0; // of deadSeconds, the corners counted by the end walls
    int errors = 0;
    int warnings = 0;
    int throwInsAfterOut = 0;
    int nonFiniteFrames = 0;
    std::uint64_t seed = 0;
};

// Remembers whether the computer's latest shot was a random one, counts the lines the
// soak watches and passes errors on.
class ShotSink : public engine::LogSink {
public:
    ShotSink(Result& result, int level, std::uint64_t seed)
        : result_(result), level_(level), seed_(seed) {}
    void Write(engine::LogLevel level, std::string_view text) override {
        if (text == "randomTarget") {
            lastShotRandom = true;
        }
        if (text.ends_with(" left the table: thrown in again")) {
            ++result_.throwInsAfterOut;
        }
        if (level == engine::LogLevel::Warning) {
            ++result_.warnings;
        } else if (level == engine::LogLevel::Error) {
            ++result_.errors;
            std::fprintf(stderr, "level %d seed %llu: [error] %.*s\n", level_,
                         static_cast<unsigned long long>(seed_), static_cast<int>(text.size()),
                         text.data());
        }
    }
    bool lastShotRandom = false;

private:
    Result& result_;
    int level_;
    std::uint64_t seed_;
};

enum class Side { NONE, BLUE, RED };

// Sits on the ball and remembers whose figure touched it last and how fast the ball ran
// along the table before, until the match loop has seen where the ball went. A figure's
// trigger volume counts: the ball bounces off a foot within a physics step, unreported.
class LastTouch : public engine::Component {
public:
    Side side = Side::NONE;
    float alongBefore = 0; // m/s, toward +x
    double at = 0;         // game time of the touch

    void Held(Side holder) {
        side = holder;
        alongBefore = 0;
        at = GetScene().GetTime().time;
    }

private:
    void OnStart() override { body_ = GetComponent<engine::Rigidbody>(); }
    void OnCollisionEntry(const engine::Collision& contact) override {
        Touched(contact.otherObject->Tag(), contact.relativeVelocity.x);
    }
    void OnTriggerEntry(engine::Collider& other) override {
        Touched(other.Owner().Tag(), body_ ? body_->Velocity().x : 0);
    }
    void Touched(const std::string& tag, float along) {
        if (tag == "PlayerLittleMan" || tag == "OpponentLittleMan") {
            side = tag == "PlayerLittleMan" ? Side::BLUE : Side::RED;
            alongBefore = along;
            at = GetScene().GetTime().time;
        }
    }

    engine::Rigidbody* body_ = nullptr;
};

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::vector<game::CatchAndShoot*> RodsTagged(engine::Scene& scene, const char* tag) {
    std::vector<game::CatchAndShoot*> rods;
    for (engine::SceneObject* rod : scene.FindAllWithTag(tag)) {
        if (auto* control = rod->GetComponent<game::CatchAndShoot>()) {
            rods.push_back(control);
        }
    }
    return rods;
}

bool AnyHolds(const std::vector<game::CatchAndShoot*>& rods, game::CatchAndShoot** holder) {
    for (game::CatchAndShoot* rod : rods) {
        if (rod->ballCatched) {
            *holder = rod;
            return true;
        }
    }
    return false;
}

Result PlayMatch(const std::string& scenePath, const engine::ComponentRegistry& registry, int level,
                 std::uint64_t seed) {
    Result result;
    result.seed = seed;
    ShotSink sink(result, level, seed);
    engine::Log::SetSink(&sink);
    game::ResetClassWideState();
    engine::Random::Seed(seed);
    const std::unique_ptr<engine::Scene> loaded = tools::LoadSceneOrExit(scenePath, registry);
    engine::Scene& scene = *loaded;
    // Sound as a headless game has it: the silent back end with every clip.
    engine::AudioSystem& audio = scene.System<engine::AudioSystem>();
    audio.SetBackend(engine::CreateAudioBackend(true, scene.GetTime()));
    sounds::RegisterGameSounds(audio.Clips());
    engine::SceneObject* start = scene.Find("StartButton");
    engine::SceneObject* table = scene.FindWithTag("FootballTable");
    engine::SceneObject* difficulty = scene.Find("Difficulty");
    const game::ScoreManager* score = table ? table->GetComponent<game::ScoreManager>() : nullptr;
    if (!start || !score || !difficulty || !difficulty->GetComponent<game::Difficulty>()) {
        std::fprintf(stderr, "%s: no start button, score manager or difficulty\n",
                     scenePath.c_str());
        std::exit(1);
    }
    const std::vector<game::CatchAndShoot*> red = RodsTagged(scene, "OpponentRod");
    const std::vector<game::CatchAndShoot*> blue = RodsTagged(scene, "PlayerRod");
    game::BlueBot bot(scene, seed);
    std::vector<engine::SceneObject*> watched = scene.FindAllWithTag("PlayerRod");
    for (engine::SceneObject* rod : scene.FindAllWithTag("OpponentRod")) {
        watched.push_back(rod);
    }
    engine::SceneObject* ball = scene.Find("Ball");
    engine::Rigidbody* ballBody = ball ? ball->GetComponent<engine::Rigidbody>() : nullptr;
    if (!ballBody) {
        std::fprintf(stderr, "%s: no ball with a rigid body\n", scenePath.c_str());
        std::exit(1);
    }
    watched.push_back(ball);
    LastTouch& touch = ball->AddComponent<LastTouch>();

    double startedAt = -1;
    game::CatchAndShoot* redHolder = nullptr;
    float caughtAtZ = 0;
    bool rocked = false;
    bool redShotAimed = false; // the computer's latest shot, until blue takes the ball
    double caughtAt = 0;
    bool measureShot = false; // the frame after a release shows the shot's speed
    // The side whose touch last sent the ball toward the other goal: a goal in that
    // side's own goal came back off a wall, not from the other side's play.
    Side lastPlayed = Side::NONE;
    while (!score->isWaitingForAcceptMatchResultTouchSinglePlayer &&
           scene.GetTime().time < kMaxSeconds) {
        engine::RunHeadless(scene, &bot, {.frames = 1});
        result.nonFiniteFrames += std::any_of(watched.begin(), watched.end(), [](auto* object) {
            return !Finite(object->GetTransform().Position());
        });
        // A goal's replay holds the match: its frames are no play.
        if (scene.Held()) {
            continue;
        }
        if (startedAt < 0) {
            if (!start->ActiveInHierarchy()) {
                // Start picks the first level; the level under test replaces it.
                difficulty->GetComponent<game::Difficulty>()->ChangeDifficulty(level);
                startedAt = scene.GetTime().time;
            }
            continue;
        }
        const double now = scene.GetTime().time;
        const float speed = glm::length(ballBody->Velocity());
        if (measureShot) {
            result.redShotSpeeds += speed;
            measureShot = false;
        }
        if (!ballBody->IsKinematic()) {
            const glm::vec3 at = ball->GetTransform().Position();
            if (speed < kDeadSpeed && std::abs(at.x) < kGoalMouthX) {
                const double dt = scene.GetTime().deltaTime;
                result.deadSeconds += dt;
                if (std::abs(at.x) > kBehindKeeperX) {
                    result.deadByEndWalls += dt;
                } else if (std::abs(at.z) > kByBoardZ) {
                    result.deadBySideBoards += dt;
                }
            }
            // A touch plays the ball when it sends it toward the other goal, not when a ball
            // already on its way there runs past a figure.
            const float toward = touch.side == Side::BLUE ? 1.0f : -1.0f;
            if (touch.side != Side::NONE && ballBody->Velocity().x * toward > 0 &&
                touch.alongBefore * toward < kDeadSpeed) {
                lastPlayed = touch.side;
                touch.side = Side::NONE;
            } else if (now - touch.at > kTouchSeconds) {
                touch.side = Side::NONE;
            }
        }
        game::CatchAndShoot* holder = nullptr;
        if (AnyHolds(red, &holder)) {
            touch.Held(Side::RED);
            if (!redHolder) {
                caughtAt = now;
                ++result.redCatches;
                sink.lastShotRandom = false;
                caughtAtZ = holder->GetTransform().Position().z;
                rocked = false;
            }
            rocked = rocked ||
                     std::abs(holder->GetTransform().Position().z - caughtAtZ) > kRockedDistance;
            redHolder = holder;
        } else if (redHolder) {
            redHolder = nullptr;
            result.redHoldSeconds += now - caughtAt;
            measureShot = true;
            result.redRocks += rocked;
            redShotAimed = !sink.lastShotRandom;
            (redShotAimed ? result.redAimedShots : result.redRandomShots) += 1;
        }
        if (AnyHolds(blue, &holder)) {
            touch.Held(Side::BLUE);
            redShotAimed = false;
        }
        if (score->scoreOpponent > result.red) {
            result.redAimedGoals += redShotAimed;
            result.ownGoals += lastPlayed == Side::BLUE;
        }
        if (score->scorePlayer > result.blue) {
            result.ownGoals += lastPlayed == Side::RED;
        }
        if (score->scorePlayer != result.blue || score->scoreOpponent != result.red) {
            redShotAimed = false;
            lastPlayed = Side::NONE;
        }
        result.blue = score->scorePlayer;
        result.red = score->scoreOpponent;
    }
    result.over = score->isWaitingForAcceptMatchResultTouchSinglePlayer;
    result.seconds = scene.GetTime().time - std::max(startedAt, 0.0);
    engine::Log::SetSink(nullptr);
    return result;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Percent(int part, int whole) {
    return whole ? 100.0 * part / whole : 0.0;
}

struct Soak {
    int matches = 0;
    double seconds = 0;
    int errors = 0;
    int warnings = 0;
    int throwInsAfterOut = 0;
    int nonFiniteFrames = 0;
    int undecided = 0;
};

// Adds a level's matches to the soak's counts; prints the matches that have any.
void AddToSoak(int level, const std::vector<Result>& results, Soak& soak) {
    for (const Result& r : results) {
        ++soak.matches;
        soak.seconds += r.seconds;
        soak.errors += r.errors;
        soak.warnings += r.warnings;
        soak.throwInsAfterOut += r.throwInsAfterOut;
        soak.nonFiniteFrames += r.nonFiniteFrames;
        soak.undecided += !r.over;
        if (r.errors || r.warnings || r.throwInsAfterOut || r.nonFiniteFrames || !r.over) {
            std::fprintf(stderr,
                         "level %d seed %llu: %d errors, %d warnings, %d throw-ins after the "
                         "ball left, %d non-finite frames%s\n",
                         level, static_cast<unsigned long long>(r.seed), r.errors, r.warnings,
                         r.throwInsAfterOut, r.nonFiniteFrames, r.over ? "" : ", undecided");
        }
    }
}

void PrintLevel(int level, const std::vector<Result>& results) {
    int wins = 0, undecided = 0, redGoals = 0, aimedGoals = 0;
    int catches = 0, rocks = 0, aimedShots = 0, randomShots = 0, ownGoals = 0;
    double shotSpeeds = 0, holdSeconds = 0, deadSeconds = 0, byEndWalls = 0, bySideBoards = 0;
    std::vector<double> blue, red, seconds;
    for (const Result& r : results) {
        wins += r.over && r.blue > r.red;
        undecided += !r.over;
        redGoals += r.red;
        aimedGoals += r.redAimedGoals;
        catches += r.redCatches;
        rocks += r.redRocks;
        aimedShots += r.redAimedShots;
        randomShots += r.redRandomShots;
        ownGoals += r.ownGoals;
        shotSpeeds += r.redShotSpeeds;
        holdSeconds += r.redHoldSeconds;
        deadSeconds += r.deadSeconds;
        byEndWalls += r.deadByEndWalls;
        bySideBoards += r.deadBySideBoards;
        blue.push_back(r.blue);
        red.push_back(r.red);
        seconds.push_back(r.seconds);
    }
    const int n = static_cast<int>(results.size());
    int goals = redGoals;
    for (const double b : blue) {
        goals += static_cast<int>(b);
    }
    const int shots = aimedShots + randomShots;
    std::printf("%5d  %7d  %7.0f%%  %9d  %8.1f:%-6.1f  %9.0f s  %9.0f%%  %12.1f  %8.0f%%  %7.0f%%  "
                "%7.1f%%  %6.2f m/s  %6.2f s  %6.1f s\n",
                level, n, Percent(wins, n), undecided, Median(blue), Median(red), Median(seconds),
                Percent(aimedGoals, redGoals), n ? double(catches) / n : 0.0,
                Percent(rocks, catches), Percent(aimedShots, shots), Percent(ownGoals, goals),
                shots ? shotSpeeds / shots : 0.0, catches ? holdSeconds / catches : 0.0,
                n ? deadSeconds / n : 0.0);
    const auto perMatch = [n](double seconds) {
        return n ? seconds / n : 0.0;
    };
    std::printf("       still ball by the end walls %.2f s, by the side boards %.2f s, elsewhere "
                "%.2f s per match\n",
                perMatch(byEndWalls), perMatch(bySideBoards),
                perMatch(std::max(0.0, deadSeconds - byEndWalls - bySideBoards)));
}

// One process a job: more would only thrash the machine.
constexpr int kMaxJobs = 256;

// The whole of text as a number; false for anything else (a sign, a fraction, an overflow).
template <class Number> bool ParseWhole(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && text[0] != '-' && error == std::errc{} && last == end;
}

} // namespace

int main(int argc, char** argv) {
    int matches = 100;
    int jobs = 8;
    std::uint64_t firstSeed = 1;
    std::vector<int> levels = {1, 2, 3};
    std::string scenePath = TF_SOURCE_DIR "/assets/table.json";
    const auto usage = [](const std::string& problem) {
        std::fprintf(stderr,
                     "ai_match: %s\nusage: ai_match [--matches N] [--jobs J] [--first-seed S] "
                     "[--levels 1,2,3] [SCENE]\n",
                     problem.c_str());
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool takesValue = option == "--matches" || option == "--jobs" ||
                                option == "--first-seed" || option == "--levels";
        if (takesValue && i + 1 >= argc) {
            return usage(option + " needs a value");
        }
        const std::string value = takesValue ? argv[++i] : "";
        const auto bad = [&](const char* expected) {
            return usage(option + " expects " + expected + ", got \"" + value + "\"");
        };
        if (option == "--matches") {
            if (!ParseWhole(value, matches) || matches < 1) {
                return bad("a whole number of matches, 1 or more");
            }
        } else if (option == "--jobs") {
            if (!ParseWhole(value, jobs) || jobs < 1 || jobs > kMaxJobs) {
                return bad("a whole number of jobs, 1 to 256");
            }
        } else if (option == "--first-seed") {
            if (!ParseWhole(value, firstSeed)) {
                return bad("a whole number 0 or more");
            }
        } else if (option == "--levels") {
            levels.clear();
            for (std::size_t at = 0; at <= value.size(); at += 2) {
                const int level = value[at] - '0';
                if (level < 1 || level > 3 || (at + 1 < value.size() && value[at + 1] != ',') ||
                    std::find(levels.begin(), levels.end(), level) != levels.end()) {
                    return bad("levels 1 to 3, each once, separated by commas");
                }
                levels.push_back(level);
            }
        } else if (!option.empty() && option[0] != '-') {
            scenePath = option;
        } else {
            return usage("unknown option \"" + option + "\"");
        }
    }
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);

    bool failed = false;
    Soak soak;
    std::printf("level  matches  bot wins  undecided  median goals  median time  cpu goals "
                "after an aimed shot  cpu catches per match  rocked  aimed shots  own goals  "
                "cpu shot speed  cpu hold time  still ball per match\n");
    for (int level : levels) {
        // Each job plays every jobs-th seed in its own process and reports through a pipe.
        std::vector<int> pipes;
        std::vector<pid_t> children;
        for (int job = 0; job < jobs; ++job) {
            int fds[2];
            if (pipe(fds) != 0) {
                return 1;
            }
            std::fflush(stdout); // or each child prints what is still buffered
            const pid_t child = fork();
            if (child == 0) {
                close(fds[0]);
                FILE* out = fdopen(fds[1], "w");
                for (int m = job; m < matches; m += jobs) {
                    const Result r = PlayMatch(scenePath, registry, level, firstSeed + m);
                    std::fprintf(out,
                                 "%d %d %d %f %d %d %d %d %d %d %f %f %f %f %f %d %d %d %d %llu\n",
                                 r.blue, r.red, r.over, r.seconds, r.redAimedGoals, r.redCatches,
                                 r.redRocks, r.redAimedShots, r.redRandomShots, r.ownGoals,
                                 r.redShotSpeeds, r.redHoldSeconds, r.deadSeconds, r.deadByEndWalls,
                                 r.deadBySideBoards, r.errors, r.warnings, r.throwInsAfterOut,
                                 r.nonFiniteFrames, static_cast<unsigned long long>(r.seed));
                    std::fflush(out);
                }
                std::fclose(out);
                std::_Exit(0);
            }
            close(fds[1]);
            pipes.push_back(fds[0]);
            children.push_back(child);
        }
        std::vector<Result> results;
        for (int fd : pipes) {
            FILE* in = fdopen(fd, "r");
            Result r;
            int over = 0;
            unsigned long long seed = 0;
            while (std::fscanf(
                       in, "%d %d %d %lf %d %d %d %d %d %d %lf %lf %lf %lf %lf %d %d %d %d %llu",
                       &r.blue, &r.red, &over, &r.seconds, &r.redAimedGoals, &r.redCatches,
                       &r.redRocks, &r.redAimedShots, &r.redRandomShots, &r.ownGoals,
                       &r.redShotSpeeds, &r.redHoldSeconds, &r.deadSeconds, &r.deadByEndWalls,
                       &r.deadBySideBoards, &r.errors, &r.warnings, &r.throwInsAfterOut,
                       &r.nonFiniteFrames, &seed) == 20) {
                r.over = over != 0;
                r.seed = seed;
                results.push_back(r);
            }
            std::fclose(in);
        }
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "ai_match: level %d: a match process %s\n", level,
                             WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "failed");
                failed = true;
            }
        }
        if (static_cast<int>(results.size()) != matches) {
            std::fprintf(stderr, "ai_match: level %d: %zu of %d matches ran\n", level,
                         results.size(), matches);
            failed = true;
        }
        PrintLevel(level, results);
        AddToSoak(level, results, soak);
    }
    std::printf("soak: %d matches, %.1f simulated hours: %d errors, %d warnings, %d throw-ins "
                "after the ball left, %d non-finite frames, %d undecided\n",
                soak.matches, soak.seconds / 3600, soak.errors, soak.warnings,
                soak.throwInsAfterOut, soak.nonFiniteFrames, soak.undecided);
    return failed || soak.errors || soak.nonFiniteFrames ? 1 : 0;
}
