#include "engine/render/camera.h"
#include "game/camera/camera_movement.h"
#include "game/play/ai_rod.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

using View = CameraMovement::CameraView;

struct RestingViewCase {
    const char* name;
    View startPosition;
    glm::vec3 position; // expected pose after the table's bring-up
    glm::vec3 rotation;
    float fieldOfView;
};

class RestingViewTest : public GameTest, public ::testing::WithParamInterface<RestingViewCase> {};

// The camera snaps to its resting view when that is BACKSTRAIGHT or TOP and otherwise
// keeps the pose the scene gives it.
TEST_P(RestingViewTest, TheCameraStartsInItsRestingView) {
    const RestingViewCase& c = GetParam();
    engine::Json file = ReadSceneFile(kFixtures + "small_table.json");
    engine::Json& camera = ChildNamed(file["objects"][0], "Main Camera");
    camera["position"] = {0.1, 1.5, -0.5};
    camera["rotation"] = {60, 0, 0};
    camera["components"][0]["fields"]["fieldOfView"] = 50;
    camera["components"][1]["fields"]["startPosition"] = static_cast<int>(c.startPosition);
    ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
    Frame();
    const engine::Transform& pose = Object("Table/Main Camera").GetTransform();
    const glm::vec3 position = pose.Position();
    const glm::vec3 rotation = pose.EulerAngles();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(position[i], c.position[i], 1e-5f) << i;
        EXPECT_NEAR(rotation[i], c.rotation[i], 1e-3f) << i;
    }
    EXPECT_EQ(Get<engine::Camera>("Table/Main Camera").FieldOfView(), c.fieldOfView);
    EXPECT_EQ(Get<CameraMovement>("Table/Main Camera").currentCameraView, View::STARTPOSITION);
}

INSTANTIATE_TEST_SUITE_P(
    Views, RestingViewTest,
    ::testing::Values(
        RestingViewCase{"Top", View::TOP, {0, 2.05f, -0.272f}, {77.36f, 0, 0}, 35.5f},
        RestingViewCase{"BackStraight", View::BACKSTRAIGHT, {-1, 1.2f, 0}, {25.2f, 90, 0}, 35.5f},
        RestingViewCase{
            "StartPosition", View::STARTPOSITION, {0.1f, 1.5f, -0.5f}, {60, 0, 0}, 50.0f},
        RestingViewCase{"Above", View::ABOVE, {0.1f, 1.5f, -0.5f}, {60, 0, 0}, 50.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The AI's travel limit comes from its figure nearest the +z wall, 0.015 clear of it;
// figures at z <= 0 leave the full 0.335. A second set-up starts from the first one's
// farthest figure, so the limit never grows.
TEST_F(GameTest, TheAiRodsLimitFollowsItsFarthestFigure) {
    engine::Json file = ReadSceneFile(kFixtures + "small_table.json");
    ChildNamed(ChildNamed(file["objects"][0], "OppMidfield"), "Man")["position"] = {0, 0, -0.1};
    ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
    Frame();
    EXPECT_FLOAT_EQ(Dumped("Table/OppMidfield", "AiRod", "individualWallBorder"), 0.335f);
    EXPECT_EQ(Dumped("Table/OppMidfield", "AiRod", "middleOfRedGoal"), (engine::Json{0.6, 0.8, 0}));

    engine::SceneObject& rod = Object("Table/OppMidfield");
    engine::SceneObject& man = Object("Table/OppMidfield/Man");
    man.GetTransform().SetLocalPosition({0, 0, 0.2f});
    ASSERT_TRUE(rod.GetComponent<AiRod>()->Initialize());
    EXPECT_FLOAT_EQ(Dumped("Table/OppMidfield", "AiRod", "individualWallBorder"), 0.135f);
    man.GetTransform().SetLocalPosition({0, 0, 0.1f});
    ASSERT_TRUE(rod.GetComponent<AiRod>()->Initialize());
    EXPECT_FLOAT_EQ(Dumped("Table/OppMidfield", "AiRod", "individualWallBorder"), 0.135f);
}

// The inaccuracy's sign is drawn at each set-up.
TEST_F(GameTest, TheAiRodsInaccuracyStartsWithARandomSign) {
    ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
    Frame();
    int negative = 0;
    AiRod& ai = Get<AiRod>("FootballTable/Rods/OppDefense");
    for (int i = 0; i < 100; ++i) {
        ai.schussUngenauigkeit = 0.01f;
        ASSERT_TRUE(ai.Initialize());
        ASSERT_EQ(std::abs(ai.schussUngenauigkeit), 0.01f);
        negative += ai.schussUngenauigkeit < 0 ? 1 : 0;
    }
    EXPECT_GT(negative, 30);
    EXPECT_LT(negative, 70);
}

// Figures report a missing camera component and go on; the goal plane needs it, so the
// bring-up stops there.
TEST_F(GameTest, FiguresReportAMissingCameraComponent) {
    engine::Json file = ReadSceneFile(kFixtures + "small_table.json");
    ChildNamed(file["objects"][0], "Main Camera")["components"].erase(1);
    ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
    Frame();
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"Man cameraMovement Component not found",
                                        "Man cameraMovement Component not found",
                                        "ScoreUpPlane: CameraMovement of \"Main Camera\" not found",
                                        "Table: table initialization stopped"}));
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
}

} // namespace
} // namespace game::testing
