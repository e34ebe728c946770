// Flicks along the rod that holds the ball, as a phone's touch screen delivers them, and
// counts how many pass the ball sideways.
//
//   flick_pass [SCENE] [--runs N]
//
// Each run loads the scene afresh, throws the ball in so that the player's midfield rod
// catches it, and puts a finger on the rod beside the ball. The flick then runs along the
// rod, away from the nearer wall: a move every 8 ms for 80 ms at the given speed, and the
// lift 8 ms after the last move, as phones sample touches faster than the frame rate. The
// flick starts at a random point between two frames.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/finger_tracker.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "game/control/touch_manager.h"
#include "game/play/ai_rod.h"
#include "game/play/ball_script.h"
#include "game/play/catch_and_shoot.h"
#include "game/play/little_man_script.h"
#include "game/setup/class_wide_state.h"
#include "tools/table_tool/table_tool.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSample = 0.008; // s between two touch reports of the screen
constexpr int kMoves = 10;
constexpr float kMaxCatchSeconds = 6.0f;
// This seed makes red the last scorer, so the thrown-in ball drifts to the blue midfield.
constexpr std::uint64_t kSeed = 3;

struct Table {
    std::unique_ptr<engine::Scene> scene;
    engine::FingerTracker fingers;

    void Frame() {
        engine::InputFrame input;
        input.touches = fingers.MakeTouches(static_cast<float>(kFrame));
        scene->SetInput(std::move(input));
        scene->Tick(static_cast<float>(kFrame));
    }
};

bool Passed(engine::Scene& scene) {
    const engine::SceneObject& rod = *scene.FindByPath("FootballTable/Rods/Midfield");
    for (const game::LittleManScript* man : rod.GetComponentsInChildren<game::LittleManScript>()) {
        if (man->iJustShotSideways) {
            return true;
        }
    }
    return false;
}

// One flick at `speed` pixels a second, starting `phase` seconds after a frame.
bool Flick(const std::string& scenePath, const engine::ComponentRegistry& registry, float speed,
           double phase) {
    game::ResetClassWideState();
    engine::Random::Seed(kSeed);
    Table table{tools::LoadSceneOrExit(scenePath, registry), {}};
    engine::Scene& scene = *table.scene;
    table.Frame(); // the table initializes
    game::TouchManager::areRodsTouchable = true;
    for (engine::SceneObject* rod : scene.FindAllWithTag("OpponentRod")) {
        rod->GetComponent<game::AiRod>()->singlePlayerMode = false;
    }
    engine::SceneObject& ball = *scene.FindByPath("FootballTable/Ball");
    ball.GetComponent<game::BallScript>()->ThrowInNewBall();
    engine::SceneObject& rod = *scene.FindByPath("FootballTable/Rods/Midfield");
    const auto& catcher = *rod.GetComponent<game::CatchAndShoot>();
    for (float t = 0.0f; !catcher.ballCatched; t += static_cast<float>(kFrame)) {
        if (t > kMaxCatchSeconds) {
            std::fprintf(stderr, "the midfield did not catch the thrown-in ball\n");
            std::exit(1);
        }
        table.Frame();
    }

    // A finger on the top line of the rod's touch capsule, a little beside the ball.
    glm::vec3 touched = rod.GetTransform().Position();
    touched.y += rod.GetComponent<engine::CapsuleCollider>()->Radius();
    touched.z = ball.GetTransform().Position().z + 0.03f;
    const glm::vec3 screen =
        scene.Find("Main Camera")->GetComponent<engine::Camera>()->WorldToScreenPoint(touched);
    const glm::vec2 start{screen.x, screen.y};
    table.fingers.FingerDown(0, start);
    table.Frame();
    table.Frame();

    // Screen up is +z on the table.
    const float away = rod.GetTransform().Position().z < 0.0f ? 1.0f : -1.0f;
    const glm::vec2 step{0.0f, away * speed * static_cast<float>(kSample)};
    int move = 0;
    bool lifted = false;
    for (int frame = 1; !lifted; ++frame) {
        const double now = frame * kFrame;
        for (; move < kMoves && phase + move * kSample <= now; ++move) {
            table.fingers.FingerMove(0, start + step * static_cast<float>(move + 1));
        }
        if (move == kMoves && phase + kMoves * kSample <= now) {
            table.fingers.FingerUp(0);
            lifted = true;
        }
        table.Frame();
    }
    return Passed(scene);
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<tools::TableToolOptions> options =
        tools::ParseTableToolOptions(argc, argv, "flick_pass", 100);
    if (!options) {
        return 2;
    }
    const int runs = options->runs;
    const tools::TableToolSetup setup;
    std::printf("Flicks along the holding rod, %d runs per speed\n", runs);
    std::printf("  speed px/s   passed\n");
    for (const float speed : {1500.0f, 2000.0f, 3000.0f}) {
        std::mt19937 draw(static_cast<unsigned>(speed));
        std::uniform_real_distribution<double> phase(0.0, kFrame);
        int passed = 0;
        for (int run = 0; run < runs; ++run) {
            passed += Flick(options->scenePath, setup.Registry(), speed, phase(draw)) ? 1 : 0;
        }
        std::printf("  %10.0f  %6.1f%%\n", speed, 100.0 * passed / runs);
    }
    return 0;
}
