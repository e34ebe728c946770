// Rolls balls straight at a resting figure of the shipped table and counts how many
// are caught, bounce back or pass the figure's rod.
//
//   catch_table [SCENE] [--runs N]
//
// Each run loads the scene afresh, lets the table initialize, then puts the ball 0.1 m
// in front of the player's midfield rod (plus a random part of one frame's travel, so
// the arrival falls anywhere between two frames) on the line of its middle figure, give
// or take 5 mm, with the given speed toward the rod. The front is the side the figure
// faces (+x for the player's figures); the back is its own goal's side.

#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component_registry.h"
#include "game/play/ball_script.h"
#include "game/play/catch_and_shoot.h"
#include "game/setup/class_wide_state.h"
#include "tools/table_tool/table_tool.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRunUp = 0.1f;       // m in front of the rod
constexpr float kAimSpread = 0.005f; // m across the rod, either way
constexpr float kDecided = 0.06f;    // m from the rod: past it or back where it came from
constexpr float kMaxSeconds = 1.5f;

enum class Outcome { Caught, Bounced, Passed };

struct Tally {
    int caught = 0;
    int bounced = 0;
    int passed = 0;
};

Outcome Roll(const std::string& scenePath, const engine::ComponentRegistry& registry, float speed,
             float side, std::mt19937& draw) {
    game::ResetClassWideState();
    const std::unique_ptr<engine::Scene> loaded = tools::LoadSceneOrExit(scenePath, registry);
    engine::Scene& scene = *loaded;
    scene.Tick(kFrame); // the table initializes

    engine::SceneObject* rod = scene.Find("Midfield");
    engine::SceneObject* ball = scene.Find("Ball");
    ball->GetComponent<game::BallScript>()->ThrowInNewBall(); // as the countdown's end does
    auto& catcher = *rod->GetComponent<game::CatchAndShoot>();
    auto& body = *ball->GetComponent<engine::Rigidbody>();
    const glm::vec3 rodPosition = rod->GetTransform().Position();
    const glm::vec3 figure = scene.Find("MidfieldMan3")->GetTransform().Position();

    std::uniform_real_distribution<float> phase(0.0f, speed * kFrame);
    std::uniform_real_distribution<float> aim(-kAimSpread, kAimSpread);
    const float start = rodPosition.x + side * (kRunUp + phase(draw));
    body.SetPosition({start, 0.8425f, figure.z + aim(draw)});
    body.SetVelocity({-side * speed, 0.0f, 0.0f});

    for (float t = 0.0f; t < kMaxSeconds; t += kFrame) {
        scene.Tick(kFrame);
        if (catcher.ballCatched) {
            return Outcome::Caught;
        }
        const float ahead = side * (ball->GetTransform().Position().x - rodPosition.x);
        if (ahead < -kDecided) {
            return Outcome::Passed;
        }
        if (ahead > kDecided && side * body.Velocity().x > 0.0f) {
            return Outcome::Bounced;
        }
    }
    const float ahead = side * (ball->GetTransform().Position().x - rodPosition.x);
    return ahead < 0.0f ? Outcome::Passed : Outcome::Bounced;
}

void PrintTable(const char* title, const std::string& scenePath,
                const engine::ComponentRegistry& registry, float side, int runs) {
    std::printf("%s, %d runs per speed\n", title, runs);
    std::printf("  speed m/s   caught  bounced  passed\n");
    for (float speed : {1.0f, 2.0f, 4.0f, 6.0f, 8.0f}) {
        Tally tally;
        std::mt19937 draw(static_cast<unsigned>(speed * 1000.0f + (side > 0 ? 0 : 1)));
        for (int run = 0; run < runs; ++run) {
            switch (Roll(scenePath, registry, speed, side, draw)) {
            case Outcome::Caught:
                ++tally.caught;
                break;
            case Outcome::Bounced:
                ++tally.bounced;
                break;
            case Outcome::Passed:
                ++tally.passed;
                break;
            }
        }
        const auto share = [&](int count) {
            return 100.0 * count / runs;
        };
        std::printf("  %9.0f  %6.1f%%  %6.1f%%  %5.1f%%\n", speed, share(tally.caught),
                    share(tally.bounced), share(tally.passed));
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<tools::TableToolOptions> options =
        tools::ParseTableToolOptions(argc, argv, "catch_table", 200);
    if (!options) {
        return 2;
    }
    const tools::TableToolSetup setup;
    PrintTable("Rolled at the figure's front", options->scenePath, setup.Registry(), 1.0f,
               options->runs);
    PrintTable("Rolled at the figure's back", options->scenePath, setup.Registry(), -1.0f,
               options->runs);
    return 0;
}
