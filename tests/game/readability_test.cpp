#include <filesystem>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/render/png_writer.h"
#include "frame_colours.h"
#include "game/camera/camera_view_table.h"
#include "game/menu/misc_script.h"
#include "game/setup/spawn_script.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

constexpr float kFieldTop = 0.825f;
constexpr float kBallRadius = 0.0175f;

struct Look {
    const char* table;
    int level;
    bool light;
};

// A running match on one table, level and light, seen from straight above the table with
// the ball lying between the rods: the ball and the two teams must read at a glance. The
// shots are kept in readability_shots/ for a look.
class ReadabilityTest : public ShippedMatchTest, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override {
        ShippedMatchTest::SetUp();
        const Look look = GetParam();
        if (std::string(look.table) != "FootballTable") {
            Get<SpawnScript>("TableSpawner").ChangeTable(look.table);
            Frames(3); // removed, loaded, started
        }
        root = scene->FindWithTag("FootballTable")->Name();
        if (!look.light) {
            Get<MiscScript>(root + "/UI/MenuCorner/LightButton").LightSwitch();
        }
        Click({960, 560}); // the start button: the first game, on the first level
        StandComputerRodsAside();
        ASSERT_TRUE(RunUntil([&] { return !BallHidden(); }, 8.0f));
        if (look.level > 0) {
            Get<ScoreManager>(root).StartNewGame(look.level);
            ASSERT_TRUE(RunUntil([&] { return BallHidden(); }, 5.0f));
            ASSERT_TRUE(RunUntil([&] { return !BallHidden(); }, 8.0f));
        }
        const CameraViewTarget* top = FindCameraViewTarget(CameraMovement::CameraView::TOP);
        engine::SceneObject& camera = Object(root + "/Main Camera");
        camera.GetTransform().SetPosition(top->position);
        camera.GetTransform().SetEulerAngles(top->rotation);
        camera.GetComponent<engine::Camera>()->SetFieldOfView(top->fieldOfView);
        auto& ball = Get<engine::Rigidbody>(root + "/Ball");
        ball.SetVelocity(glm::vec3(0.0f));
        ball.SetPosition({0.15f, kFieldTop + kBallRadius, -0.06f});
        Frame();
        image = DrawFrame();
        ASSERT_FALSE(image.Empty());
        std::filesystem::create_directories("readability_shots");
        EXPECT_EQ(engine::WritePng(image, "readability_shots/" + Name(look) + ".png"), "");
    }
    bool BallHidden() { return !Get<engine::Renderer>(root + "/Ball").Visible(); }
    glm::vec3 Mean(glm::vec3 world, int radius = 1) {
        return testing::Mean(image, Pixel(world), radius);
    }

public:
    static std::string Name(const Look& look) {
        return std::string(look.table) + "_Level" + std::to_string(look.level + 1) +
               (look.light ? "" : "_LightOff");
    }

protected:
    std::string root;
    engine::RgbaImage image;
};

// The ball differs from the field around it by at least 40 (CIE76), on the side away
// from its shadow.
TEST_P(ReadabilityTest, TheBallStandsOutFromTheField) {
    const glm::vec3 centre = Get<engine::Rigidbody>(root + "/Ball").Position();
    const glm::vec3 ball = Mean(centre + glm::vec3(0.0f, kBallRadius, 0.0f), 2);
    glm::vec3 field(0.0f);
    for (const glm::vec3 offset :
         {glm::vec3(-0.035f, 0, 0), glm::vec3(0, 0, -0.035f), glm::vec3(0, 0, 0.035f)}) {
        field += Mean(glm::vec3(centre.x, kFieldTop, centre.z) + offset, 2) / 3.0f;
    }
    EXPECT_GE(DeltaE(ball, field), 40.0f)
        << "ball " << ball.r << " " << ball.g << " " << ball.b << ", field " << field.r << " "
        << field.g << " " << field.b;
}

// Each of blue's rods differs from red's rod of the same kind by at least 50, where
// their poles run clear of the figures.
TEST_P(ReadabilityTest, BluesRodsAndRedsTellApart) {
    for (const auto& [blue, red] : {std::pair{"Goalkeeper", "OppGoalkeeper"},
                                    {"Defense", "OppDefense"},
                                    {"Midfield", "OppMidfield"},
                                    {"Striker", "OppStriker"}}) {
        const auto pole = [&](const char* rod) {
            const glm::vec3 at = Object(root + "/Rods/" + rod).GetTransform().Position();
            return Mean({at.x, 0.915f, 0.06f}, 1);
        };
        const glm::vec3 b = pole(blue);
        const glm::vec3 r = pole(red);
        EXPECT_GE(DeltaE(b, r), 50.0f) << blue << " " << b.r << " " << b.g << " " << b.b << ", "
                                       << red << " " << r.r << " " << r.g << " " << r.b;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ReadabilityTest,
    ::testing::Values(Look{"FootballTable", 0, true}, Look{"FootballTable", 1, true},
                      Look{"FootballTable", 2, true}, Look{"FootballTable", 0, false},
                      Look{"FootballTable", 1, false}, Look{"FootballTable", 2, false},
                      Look{"RedFootballTable", 0, true}, Look{"RedFootballTable", 1, true},
                      Look{"RedFootballTable", 2, true}, Look{"UnlitFootballTable", 0, true},
                      Look{"UnlitFootballTable", 1, true}, Look{"UnlitFootballTable", 2, true}),
    [](const ::testing::TestParamInfo<Look>& info) { return ReadabilityTest::Name(info.param); });

} // namespace
} // namespace game::testing
