// Plays seeded matches of the bot (blue) against the computer (red) on the shipped
// table and prints, per level, the bot's win rate, the median goals of each side, the
// median match time and the share of the computer's goals that followed an aimed shot.
//
//   ai_match [--matches N] [--jobs J] [--first-seed S] [--levels 1,2,3] [SCENE]
//
// Each match runs in fixed 1/60 s frames with the rods touchable and the level's tuning
// applied. The table's own goal counting is not used: a ball past a goal line inside
// the goal mouth counts, the computer's rods are told of the goal as a goal plane tells
// them, and the ball is thrown in again toward the side that conceded. A match ends at
// five goals, or undecided after 20 minutes of game time.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/components/register_engine_components.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "game/ai/ai_rod.h"
#include "game/ai/difficulty.h"
#include "game/ball/ball_script.h"
#include "game/bot/blue_bot.h"
#include "game/control/catch_and_shoot.h"
#include "game/control/touch_manager.h"
#include "game/core/class_wide_state.h"
#include "game/core/register_game_components.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGoalsToWin = 5;
constexpr double kMaxSeconds = 20 * 60;
constexpr float kGoalLine = 0.625f;  // |x| past the goal mouth's plane
constexpr float kMouthHalf = 0.1f;   // |z| of the goal mouth
constexpr float kPauseAfterGoal = 2; // seconds until the next throw-in

struct Result {
    int blue = 0;
    int red = 0;
    double seconds = 0;
    int redAimedGoals = 0;
};

// Remembers whether the computer's latest shot was a random one.
class ShotSink : public engine::LogSink {
public:
    void Write(engine::LogLevel, std::string_view text) override {
        if (text == "randomTarget") {
            lastShotRandom = true;
        }
    }
    bool lastShotRandom = false;
};

Result PlayMatch(const std::string& scenePath, const engine::ComponentRegistry& registry, int level,
                 std::uint64_t seed) {
    ShotSink sink;
    engine::Log::SetSink(&sink);
    game::ResetClassWideState();
    engine::Random::Seed(seed);
    engine::SceneLoad load = engine::LoadScene(scenePath, registry);
    if (!load) {
        for (const std::string& error : load.errors) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        std::exit(1);
    }
    engine::Scene& scene = *load.scene;
    scene.Tick(kFrame);
    game::TouchManager::areRodsTouchable = true;
    scene.Find("Difficulty")->GetComponent<game::Difficulty>()->ChangeDifficulty(level);

    engine::SceneObject* ball = scene.Find("Ball");
    auto& ballScript = *ball->GetComponent<game::BallScript>();
    std::vector<game::CatchAndShoot*> red;
    std::vector<game::AiRod*> ai;
    for (engine::SceneObject* rod : scene.FindAllWithTag("OpponentRod")) {
        red.push_back(rod->GetComponent<game::CatchAndShoot>());
        ai.push_back(rod->GetComponent<game::AiRod>());
    }
    game::BlueBot bot(scene, seed);
    Result result;
    bool redHeld = false;
    bool redShotAimed = false; // the computer's latest shot since its last catch
    double throwInAt = -1;
    while (result.blue < kGoalsToWin && result.red < kGoalsToWin &&
           scene.GetTime().time < kMaxSeconds) {
        scene.SetInput(bot.Poll(scene.GetTime().time + kFrame, kFrame));
        scene.Tick(kFrame);
        const double now = scene.GetTime().time;
        bool redHolds = false;
        for (const game::CatchAndShoot* rod : red) {
            redHolds = redHolds || rod->ballCatched;
        }
        if (redHolds && !redHeld) {
            sink.lastShotRandom = false;
        }
        if (redHeld && !redHolds) {
            redShotAimed = !sink.lastShotRandom;
        }
        redHeld = redHolds;
        if (throwInAt >= 0) {
            if (now >= throwInAt) {
                ballScript.ThrowInNewBall();
                throwInAt = -1;
            }
            continue;
        }
        const glm::vec3 at = ball->GetTransform().Position();
        if (std::abs(at.x) < kGoalLine || std::abs(at.z) > kMouthHalf) {
            continue;
        }
        const bool redScored = at.x < 0;
        (redScored ? result.red : result.blue) += 1;
        result.redAimedGoals += redScored && redShotAimed;
        redShotAimed = false;
        ballScript.lastScorer = redScored ? game::BallScript::Scorer::PLAYER_RED
                                          : game::BallScript::Scorer::PLAYER_BLUE;
        for (game::AiRod* rod : ai) {
            rod->UpdateBehaviour("ScoreUpPlane");
        }
        ballScript.MakeBallIdle();
        throwInAt = now + kPauseAfterGoal;
    }
    result.seconds = scene.GetTime().time;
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

} // namespace

int main(int argc, char** argv) {
    int matches = 100;
    int jobs = 8;
    std::uint64_t firstSeed = 1;
    std::vector<int> levels = {1, 2, 3};
    std::string scenePath = TF_SOURCE_DIR "/assets/table.json";
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--matches" && hasValue) {
            matches = std::atoi(argv[++i]);
        } else if (option == "--jobs" && hasValue) {
            jobs = std::max(1, std::atoi(argv[++i]));
        } else if (option == "--first-seed" && hasValue) {
            firstSeed = std::strtoull(argv[++i], nullptr, 10);
        } else if (option == "--levels" && hasValue) {
            levels.clear();
            for (const char* c = argv[++i]; *c; ++c) {
                if (*c >= '1' && *c <= '3') {
                    levels.push_back(*c - '0');
                }
            }
        } else if (!option.empty() && option[0] != '-') {
            scenePath = option;
        } else {
            std::fprintf(stderr, "usage: ai_match [--matches N] [--jobs J] [--first-seed S] "
                                 "[--levels 1,2,3] [SCENE]\n");
            return 2;
        }
    }
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);

    std::printf("level  matches  bot wins  undecided  median goals bot:cpu  median time  "
                "cpu goals after an aimed shot\n");
    for (int level : levels) {
        // Each job plays every jobs-th seed in its own process and reports through a pipe.
        std::vector<int> pipes;
        std::vector<pid_t> children;
        for (int job = 0; job < jobs; ++job) {
            int fds[2];
            if (pipe(fds) != 0) {
                return 1;
            }
            const pid_t child = fork();
            if (child == 0) {
                close(fds[0]);
                FILE* out = fdopen(fds[1], "w");
                for (int m = job; m < matches; m += jobs) {
                    const Result r = PlayMatch(scenePath, registry, level, firstSeed + m);
                    std::fprintf(out, "%d %d %f %d\n", r.blue, r.red, r.seconds, r.redAimedGoals);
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
            while (std::fscanf(in, "%d %d %lf %d", &r.blue, &r.red, &r.seconds, &r.redAimedGoals) ==
                   4) {
                results.push_back(r);
            }
            std::fclose(in);
        }
        for (pid_t child : children) {
            waitpid(child, nullptr, 0);
        }
        int wins = 0;
        int undecided = 0;
        int redGoals = 0;
        int aimed = 0;
        std::vector<double> blue, red, seconds;
        for (const Result& r : results) {
            wins += r.blue >= kGoalsToWin;
            undecided += r.blue < kGoalsToWin && r.red < kGoalsToWin;
            redGoals += r.red;
            aimed += r.redAimedGoals;
            blue.push_back(r.blue);
            red.push_back(r.red);
            seconds.push_back(r.seconds);
        }
        const double n = std::max<std::size_t>(results.size(), 1);
        std::printf("%5d  %7zu  %7.0f%%  %9d  %12.1f:%-8.1f  %8.0f s  %6.0f%% (%d of %d)\n", level,
                    results.size(), 100.0 * wins / n, undecided, Median(blue), Median(red),
                    Median(seconds), redGoals ? 100.0 * aimed / redGoals : 0.0, aimed, redGoals);
    }
    return 0;
}
