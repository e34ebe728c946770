#include <filesystem>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/render/png_writer.h"
#include "engine/ui/rect_transform.h"
#include "frame_colours.h"
#include "game/setup/spawn_script.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

constexpr float kFieldTop = 0.825f;

struct Variant {
    const char* table;
    bool lit;
};

// Each table of the start screen's row as its match shows it on a 16:9 screen, with the
// ball laid on the open field after the throw-in. The shots are kept in table_shots/ for a look.
class TableVariantLook : public ShippedMatchTest, public ::testing::WithParamInterface<Variant> {
protected:
    void SetUp() override {
        ShippedMatchTest::SetUp();
        Get<SpawnScript>("TableSpawner").ChangeTable(GetParam().table);
        Frames(3); // removed, loaded, started
        root = std::string(GetParam().table) + "(Clone)";
        ASSERT_EQ(scene->FindWithTag("FootballTable")->Name(), root);
        // Start covers the table; its match throws the ball in and the camera settles.
        StandComputerRodsAside();
        Click(Get<engine::RectTransform>(root + "/UI/StartButton").Position());
        ASSERT_TRUE(
            RunUntil([&] { return Get<engine::Renderer>(root + "/Ball").Visible(); }, 8.0f));
        Seconds(1.0f);
        auto& ball = Get<engine::Rigidbody>(root + "/Ball");
        ball.SetVelocity(glm::vec3(0.0f));
        ball.SetPosition({0.15f, kFieldTop + 0.0175f, -0.06f});
        image = DrawFrame();
        ASSERT_FALSE(image.Empty());
        std::filesystem::create_directories("table_shots");
        EXPECT_EQ(engine::WritePng(image, "table_shots/" + std::string(GetParam().table) + ".png"),
                  "");
    }

    std::string root;
    engine::RgbaImage image;
};

// The lit tables show the ball's shadow beside it; the unlit one has no light and so no
// shadow: the field there is as bright as around it.
TEST_P(TableVariantLook, OnlyALitTableShowsTheBallsShadow) {
    // The unlit table's light is off: its spot is where the light would throw the shadow.
    const glm::vec3 light = Object(root + "/Spot Light").GetTransform().Forward();
    const BallShadowSpots spots =
        BallShadow(Object(root + "/Ball").GetTransform().Position(), 0.0175f, kFieldTop, light);
    float besides = 0.0f;
    for (const glm::vec3 beside : spots.besides) {
        ASSERT_TRUE(Inside(image, Pixel(beside)));
        besides += Luminance(Mean(image, Pixel(beside), 2)) * 0.5f;
    }
    const float shaded = Luminance(Mean(image, Pixel(spots.shadow), 1));
    if (GetParam().lit) {
        EXPECT_LT(shaded, 0.8f * besides) << "shadow " << shaded << ", field " << besides;
    } else {
        EXPECT_GT(shaded, 0.9f * besides) << "spot " << shaded << ", field " << besides;
    }
}

TEST_P(TableVariantLook, EveryScoreCubeShowsInsideTheFrame) {
    for (const std::string side : {"Blue", "Red"}) {
        for (int i = 1; i <= 5; ++i) {
            const std::string path =
                root + "/ScoreCubes/Little" + side + "Cube" + std::to_string(i);
            const glm::vec2 pixel =
                Pixel(Object(path).GetTransform().Position() + glm::vec3(0.0f, 0.0125f, 0.0f));
            ASSERT_TRUE(Inside(image, pixel)) << path;
            const glm::vec3 c = Mean(image, pixel);
            EXPECT_GT(side == "Blue" ? c.b - c.r : c.r - c.b, 0.25f) << path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableVariantLook,
    ::testing::Values(Variant{"FootballTable", true}, Variant{"RedFootballTable", true},
                      Variant{"MultiPlayerTable", true}, Variant{"UnlitFootballTable", false}),
    [](const ::testing::TestParamInfo<Variant>& info) { return std::string(info.param.table); });

} // namespace
} // namespace game::testing
