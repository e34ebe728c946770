#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/render/png_writer.h"
#include "frame_colours.h"
#include "game/camera/camera_view_table.h"
#include "game/hud/coach.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

constexpr float kFieldTop = 0.825f;
constexpr glm::vec3 kRoomWall{0.56f, 0.58f, 0.6f}; // the background behind the table

// Each level's table as the player sees it in the resting view, drawn offscreen with its
// widgets on a tablet, a 16:9 screen and a long phone, and read at the pixels where the
// camera shows known parts of it. The shots are kept in level_shots/ for a look.
class LevelLook : public ShippedMatchTest,
                  public ::testing::WithParamInterface<std::tuple<int, glm::ivec2>> {
protected:
    void SetUp() override {
        ShippedMatchTest::SetUp();
        Coach::rodDragged = true; // no hint's hand over the figures looked at
        Click({960, 560});        // the start button: the first game, on the first level
        StandComputerRodsAside();
        ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
        if (Level() > 0) {
            Manager().StartNewGame(Level());
            ASSERT_TRUE(RunUntil([&] { return BallIdle(); }, 5.0f));
            ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
        }
        screenSize = glm::vec2(Size());
        Frame();
        const CameraViewTarget* top = FindCameraViewTarget(CameraMovement::CameraView::TOP);
        engine::SceneObject& camera = Object("FootballTable/Main Camera");
        camera.GetTransform().SetPosition(top->position);
        camera.GetTransform().SetEulerAngles(top->rotation);
        camera.GetComponent<engine::Camera>()->SetFieldOfView(top->fieldOfView);
        // A finger holds the blue midfield rod.
        fingers.FingerDown(0, Pixel(HeldPole(0.3f)));
        Frame();
        // The ball at rest between the red midfield and the blue striker, clear of all.
        auto& ball = Get<engine::Rigidbody>("FootballTable/Ball");
        ball.SetVelocity(glm::vec3(0.0f));
        ball.SetPosition({0.15f, kFieldTop + 0.0175f, -0.06f});
        image = DrawFrame();
        ASSERT_FALSE(image.Empty());
        std::filesystem::create_directories("level_shots");
        const std::string name = "level_shots/level" + std::to_string(Level() + 1) + "_" +
                                 std::to_string(Size().x) + "x" + std::to_string(Size().y) + ".png";
        EXPECT_EQ(engine::WritePng(image, name), "");
    }
    int Level() const { return std::get<0>(GetParam()); }
    glm::ivec2 Size() const { return std::get<1>(GetParam()); }
    float LayoutScale() const { return std::min(Size().x / 1920.0f, Size().y / 1080.0f); }

    bool Inside(glm::vec2 pixel) const { return testing::Inside(image, pixel); }
    glm::vec3 Mean(glm::vec2 pixel, int radius = 1) const {
        return testing::Mean(image, pixel, radius);
    }
    // How many pixels of the box (in 1920x1080 layout units from the top centre) pass.
    template <class Test> int CountTopCentre(glm::vec2 halfSize, Test test) const {
        const float s = LayoutScale();
        int passed = 0;
        for (int y = static_cast<int>(Size().y - 2 * halfSize.y * s); y < Size().y; ++y) {
            for (int x = static_cast<int>(Size().x / 2 - halfSize.x * s);
                 x < static_cast<int>(Size().x / 2 + halfSize.x * s); ++x) {
                passed += test(glm::vec3(image.At(x, y))) ? 1 : 0;
            }
        }
        return passed;
    }
    // A point on top of the held rod's pole, z across the table.
    static glm::vec3 HeldPole(float z) { return {-0.075f, 0.915f, z}; }
    glm::vec3 LightDirection() {
        return Object("FootballTable/Spot Light").GetTransform().Forward();
    }

    engine::RgbaImage image;
};

TEST_P(LevelLook, TheScoreReadoutShowsAtTheTop) {
    const auto near = [](glm::vec3 target) {
        return [target](glm::vec3 c) {
            return glm::length(c - target) < 0.15f;
        };
    };
    const int area = static_cast<int>(400 * LayoutScale() * LayoutScale());
    EXPECT_GT(CountTopCentre({150, 60}, near({0.5f, 0.7f, 1.0f})), area) << "blue's 0";
    EXPECT_GT(CountTopCentre({150, 60}, near({1.0f, 0.5f, 0.45f})), area) << "red's 0";
    EXPECT_GT(CountTopCentre({150, 60}, near({1.0f, 1.0f, 1.0f})), area / 4) << "the colon";
}

TEST_P(LevelLook, EveryScoreCubeShowsInsideTheFrame) {
    for (const std::string side : {"Blue", "Red"}) {
        for (int i = 1; i <= 5; ++i) {
            const std::string path =
                "FootballTable/ScoreCubes/Little" + side + "Cube" + std::to_string(i);
            // The middle of the cube's top face.
            const glm::vec2 pixel =
                Pixel(Object(path).GetTransform().Position() + glm::vec3(0.0f, 0.0125f, 0.0f));
            ASSERT_TRUE(Inside(pixel)) << path;
            const glm::vec3 c = Mean(pixel);
            if (side == "Blue") {
                EXPECT_GT(c.b, c.r + 0.25f) << path << " shows blue";
            } else {
                EXPECT_GT(c.r, c.b + 0.25f) << path << " shows red";
            }
        }
    }
}

TEST_P(LevelLook, TheBallCastsAShadowDarkerThanTheFieldBesideIt) {
    ASSERT_LT(LightDirection().y, -0.3f) << "the main light shines down onto the table";
    const BallShadowSpots spots = BallShadow(Object("FootballTable/Ball").GetTransform().Position(),
                                             0.0175f, kFieldTop, LightDirection());
    float besides = 0.0f;
    for (const glm::vec3 beside : spots.besides) {
        besides += Luminance(Mean(Pixel(beside), 2)) * 0.5f;
    }
    const float shaded = Luminance(Mean(Pixel(spots.shadow), 1));
    EXPECT_LT(shaded, 0.8f * besides) << "shadow " << shaded << ", field " << besides;
}

// Every figure differs from the field around it by at least 35 (CIE76 colour difference;
// about 2.3 is the smallest difference an eye tells apart), on every level's field.
TEST_P(LevelLook, TheFiguresStandOutFromTheField) {
    constexpr float kBound = 35.0f;
    for (const char* tag : {"PlayerLittleMan", "OpponentLittleMan"}) {
        for (engine::SceneObject* figure : scene->FindAllWithTag(tag)) {
            // The figure's body to both sides of its rod, which runs over its middle.
            const glm::vec3 body = figure->GetTransform().Position() + glm::vec3(0, -0.042f, 0);
            glm::vec3 colour(0.0f);
            for (const float dx : {-0.006f, 0.006f}) {
                colour += Mean(Pixel(body + glm::vec3(dx, 0.0f, 0.0f)), 1) * 0.5f;
            }
            // The field around its feet, before and behind it along the table.
            glm::vec3 field(0.0f);
            for (const float dx : {-0.03f, 0.03f}) {
                field += Mean(Pixel({body.x + dx, kFieldTop, body.z}), 1) * 0.5f;
            }
            EXPECT_GT(DeltaE(colour, field), kBound)
                << figure->Name() << ": figure " << colour.r << " " << colour.g << " " << colour.b
                << ", field " << field.r << " " << field.g << " " << field.b;
        }
    }
}

TEST_P(LevelLook, BothGoalMouthsShowInsideTheFrame) {
    for (const float x : {-0.6f, 0.6f}) {
        for (const glm::vec3 corner :
             {glm::vec3(x, kFieldTop, -0.1f), glm::vec3(x, kFieldTop, 0.1f),
              glm::vec3(x, 0.89f, -0.1f), glm::vec3(x, 0.89f, 0.1f)}) {
            EXPECT_TRUE(Inside(Pixel(corner))) << corner.x << " " << corner.y << " " << corner.z;
        }
        // The crossbar over the mouth is drawn there, not the room behind the table.
        const glm::vec2 crossbar = Pixel({x * 1.033f, 0.925f, 0.0f});
        ASSERT_TRUE(Inside(crossbar));
        EXPECT_GT(DeltaE(Mean(crossbar, 1), kRoomWall), 10.0f) << "the crossbar at " << x;
    }
}

// The held rod lights up in a bright colour that differs from the field beside it and
// from the rods nobody holds by the same bound as the figures.
TEST_P(LevelLook, TheHeldRodShowsBrightAgainstTheFieldAndTheOtherRods) {
    for (const float z : {0.06f, 0.18f, -0.18f}) {
        const glm::vec3 held = Mean(Pixel(HeldPole(z)), 1);
        EXPECT_GT(Luminance(held), 0.6f) << z;
        glm::vec3 field(0.0f);
        for (const float dx : {-0.03f, 0.03f}) {
            field += Mean(Pixel({HeldPole(z).x + dx, kFieldTop, z}), 1) * 0.5f;
        }
        EXPECT_GT(DeltaE(held, field), 35.0f) << z;
        for (const float x : {0.225f, -0.225f}) { // the blue striker and the red one
            const glm::vec3 idle = Mean(Pixel({x, 0.915f, z}), 1);
            EXPECT_GT(DeltaE(held, idle), 35.0f) << x << " " << z;
        }
    }
}

std::string ShotName(const ::testing::TestParamInfo<std::tuple<int, glm::ivec2>>& info) {
    const auto [level, size] = info.param;
    return "Level" + std::to_string(level + 1) + "_" + std::to_string(size.x) + "x" +
           std::to_string(size.y);
}

INSTANTIATE_TEST_SUITE_P(Shots, LevelLook,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::Values(glm::ivec2(1024, 768),
                                                              glm::ivec2(1920, 1080),
                                                              glm::ivec2(2340, 1080))),
                         ShotName);

} // namespace
} // namespace game::testing
