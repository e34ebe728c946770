/*
 * Checks that scene JSON can configure the game's components once their types are registered. Each
 * test builds a scene text, hands it to the loader together with the fixture's registry, then
 * finds an object by name and reads the loaded component's public fields. One test runs through
 * the named camera views, the other covers numbers, booleans and an enum on two further
 * components.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/components/register_engine_components.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "game/camera/camera_movement.h"
#include "game/match/score_cube.h"
#include "game/menu/angular_swing.h"
#include "game/setup/register_game_components.h"

namespace game {
namespace {

using View = CameraMovement::CameraView;

class RegistrationTest : public ::testing::Test {
protected:
    // Both registrations must come before a load, because the scenes mix an engine type, Camera,
    // with game types such as CameraMovement. GoogleTest builds a new fixture per test, so each
    // test starts with its own registry.
    RegistrationTest() {
        engine::RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
    }

    engine::ComponentRegistry registry;
};

TEST_F(RegistrationTest, SceneFilesNameEveryViewByItsName) {
    const std::vector<std::pair<std::string, View>> views = {
        {"STARTPOSITION", View::STARTPOSITION},
        {"REAR", View::REAR},
        {"TOP", View::TOP},
        {"FRONT", View::FRONT},
        {"SCOREBLUE", View::SCOREBLUE},
        {"SCORERED", View::SCORERED},
        {"ABOVE", View::ABOVE},
        {"BACKSTRAIGHT", View::BACKSTRAIGHT},
        {"NEVERCHANGE", View::NEVERCHANGE},
        {"REARREAR", View::REARREAR},
        {"ABOVE_RED_SCORE", View::ABOVE_RED_SCORE},
        {"ABOVE_BLUE_SCORE", View::ABOVE_BLUE_SCORE},
    };
    for (const auto& [name, view] : views) {
        // The first raw string ends just after an opening quote and the second begins with the
        // closing one, so REAR yields "startPosition": "REAR".
        const std::string text = R"({"objects": [{"name": "Main Camera", "components": [
            {"type": "Camera"},
            {"type": "CameraMovement", "fields": {"startPosition": ")" +
                                 name + R"("}}]}]})";
        engine::SceneLoad load = engine::LoadSceneFromString(text, "camera.json", registry);
        // ASSERT rather than EXPECT, since the next line dereferences load.scene. The message
        // guards against an empty error list before reading its first entry.
        ASSERT_TRUE(load) << name << ": " << (load.errors.empty() ? "" : load.errors[0]);
        const auto* movement = load.scene->Find("Main Camera")->GetComponent<CameraMovement>();
        EXPECT_EQ(movement->startPosition, view) << name;
    }
}

TEST_F(RegistrationTest, CubeAndSwingSettingsComeFromTheScene) {
    const std::string text = R"({"objects": [
        {"name": "LittleRedCube1", "tag": "LittleRedCube", "components": [{"type": "ScoreCube",
            "fields": {"cubeNumber": 3, "moveDistance": 0.05, "movementSpeed": 0.02,
                       "delay": 0.5, "moveDirection": "POSITIVE_Z"}}]},
        {"name": "pendulum", "components": [{"type": "AngularSwing",
            "fields": {"isSwinging": false, "swingSpeed": 2, "amplitude": 4}}]}]})";
    // swingSpeed and amplitude are written as whole numbers in the text, yet must arrive as the
    // floats 2.0 and 4.0.
    engine::SceneLoad load = engine::LoadSceneFromString(text, "table.json", registry);
    ASSERT_TRUE(load) << (load.errors.empty() ? "" : load.errors[0]);

    const auto* cube = load.scene->Find("LittleRedCube1")->GetComponent<ScoreCube>();
    EXPECT_EQ(cube->cubeNumber, 3);
    EXPECT_FLOAT_EQ(cube->moveDistance, 0.05f);
    EXPECT_FLOAT_EQ(cube->movementSpeed, 0.02f);
    EXPECT_FLOAT_EQ(cube->delay, 0.5f);
    EXPECT_EQ(cube->moveDirection, ScoreCube::MoveDirection::POSITIVE_Z);

    const auto* swing = load.scene->Find("pendulum")->GetComponent<AngularSwing>();
    EXPECT_FALSE(swing->isSwinging);
    EXPECT_FLOAT_EQ(swing->swingSpeed, 2.0f);
    EXPECT_FLOAT_EQ(swing->amplitude, 4.0f);
}

} // namespace
} // namespace game
