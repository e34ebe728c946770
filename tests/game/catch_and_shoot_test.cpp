#include <glm/geometric.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/rigidbody.h"
#include "game/play/catch_and_shoot.h"
#include "game/play/little_man_script.h"
#include "game/play/rod_control.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

constexpr float kBallMass = 0.026f;
constexpr float kRodY = 0.909f;

// The small table with its midfield rod at x = 0 and its figure "Man" at z = 0, so the
// catch zone's edges are exact floats. The ball is held still wherever a test puts it.
class CatchTest : public GameTest {
protected:
    void SetUp() override {
        file = ReadSceneFile(kFixtures + "small_table.json");
        engine::Json& rod = ChildNamed(Table(), "Midfield");
        rod["position"] = {0, kRodY, 0};
        ChildNamed(rod, "Man")["position"] = {0, 0, 0};
    }
    engine::Json& Table() { return file["objects"][0]; }
    void AddFigure(const char* name, float z) {
        ChildNamed(Table(), "Midfield")["children"].push_back(
            {{"name", name},
             {"tag", "PlayerLittleMan"},
             {"position", {0, 0, z}},
             {"components", {{{"type", "LittleManScript"}}}}});
    }
    // touched: the table counts as touched, as after a landing.
    void Start(bool touched = true) {
        Table()["components"][0]["fields"]["ballStartsKinematic"] = !touched;
        ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
        Frame();
        Body().SetKinematic(true);
    }
    // Puts the ball there and runs a frame.
    void BallAt(glm::vec3 position) {
        Body().SetKinematic(true);
        Body().SetPosition(position);
        Frame();
    }
    engine::Rigidbody& Body() { return Get<engine::Rigidbody>("Table/Ball"); }
    CatchAndShoot& Catcher(const char* rod = "Midfield") {
        return Get<CatchAndShoot>("Table/" + std::string(rod));
    }
    float RodZ() { return Object("Table/Midfield").GetTransform().Position().z; }
    void CatchAtFigure(float z = 0.0f) {
        BallAt({0, 0.8425f, z});
        ASSERT_TRUE(Catcher().ballCatched);
    }

    engine::Json file;
};

struct ZoneCase {
    const char* name;
    glm::vec3 ball; // x and z; y below 0 means rod height + 0.03 plus y
    bool touched;
    bool caught;
};

class CatchZoneTest : public CatchTest, public ::testing::WithParamInterface<ZoneCase> {};

// Caught when |ball.x - rod.x| < 0.015, ball.y < rod.y + 0.03 and a figure is within
// 0.032 along z, once the table has been touched; the rod then jumps so the figure
// stands at the ball.
TEST_P(CatchZoneTest, CatchesOnlyInsideTheZone) {
    const ZoneCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(c.touched));
    const float y = c.ball.y < 0.0f ? kRodY + 0.03f + (c.ball.y + 1.0f) : 0.8425f;
    BallAt({c.ball.x, y, c.ball.z});
    EXPECT_EQ(Catcher().ballCatched, c.caught);
    EXPECT_EQ(Get<RodControl>("Table/Midfield").iHaveBall, c.caught);
    EXPECT_EQ(RodZ(), c.caught ? c.ball.z : 0.0f);
    EXPECT_EQ(Body().IsKinematic(), true);
}

const float kJustBelow = -1.0f - 1e-6f; // y: a hair below rod height + 0.03

INSTANTIATE_TEST_SUITE_P(Edges, CatchZoneTest,
                         ::testing::Values(ZoneCase{"Centre", {0, 0, 0}, true, true},
                                           ZoneCase{"NotTouchedYet", {0, 0, 0}, false, false},
                                           ZoneCase{"XInside", {0.0149f, 0, 0}, true, true},
                                           ZoneCase{"XAtEdge", {0.015f, 0, 0}, true, false},
                                           ZoneCase{"XAtEdgeBehind", {-0.015f, 0, 0}, true, false},
                                           ZoneCase{"ZInside", {0, 0, 0.0319f}, true, true},
                                           ZoneCase{"ZAtEdge", {0, 0, 0.032f}, true, false},
                                           ZoneCase{
                                               "ZAtEdgeOtherSide", {0, 0, -0.032f}, true, false},
                                           ZoneCase{"YJustBelow", {0, kJustBelow, 0}, true, true},
                                           ZoneCase{"YAtEdge", {0, -1.0f, 0}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatchTest, OfTwoFiguresInReachTheLowerNumberCatches) {
    AddFigure("Man2", 0.05f);
    ASSERT_NO_FATAL_FAILURE(Start());
    BallAt({0, 0.8425f, 0.025f});
    ASSERT_TRUE(Catcher().ballCatched);
    EXPECT_FLOAT_EQ(RodZ(), 0.025f); // "Man" moved to the ball, not "Man2"
}

// The held ball goes where the rod goes, keeping its height and its offset.
TEST_F(CatchTest, TheHeldBallIsCarriedWithTheRod) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(CatchAtFigure(0.01f));
    Get<engine::Rigidbody>("Table/Midfield").MovePosition({0, kRodY, 0.07f});
    Frames(2);
    const glm::vec3 ball = Object("Table/Ball").GetTransform().Position();
    EXPECT_FLOAT_EQ(ball.x, 0.0f);
    EXPECT_FLOAT_EQ(ball.y, 0.8425f);
    EXPECT_FLOAT_EQ(ball.z, 0.07f);
}

// A rod that shot may not catch for 0.15 s; another rod may at once.
TEST_F(CatchTest, TheShootingRodWaitsBeforeCatchingAgain) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(CatchAtFigure());
    Catcher().Shoot({0.001f, 0, 0}, false);
    EXPECT_FALSE(Body().IsKinematic());
    int frames = 0;
    while (!Catcher().ballCatched && frames < 30) {
        BallAt({0, 0.8425f, RodZ()});
        ++frames;
    }
    EXPECT_GE(frames * kFrame, 0.15f - 1e-4f);
    EXPECT_LE(frames * kFrame, 0.15f + kFrame + 1e-4f);

    Catcher().Shoot({0.001f, 0, 0}, false);
    BallAt({0.075f, 0.8425f, 0.1f}); // under the opponent's figure
    EXPECT_TRUE(Catcher("OppMidfield").ballCatched);
}

// The figure that passed sideways cannot catch; the rod's other figure can, and its
// catch lifts the mark.
TEST_F(CatchTest, AFigureThatPassedSidewaysCatchesOnlyAfterAnotherDid) {
    AddFigure("Man2", 0.1f);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(CatchAtFigure());
    Catcher().Shoot({0, 0, -0.013f}, true); // away from "Man2"
    auto& passer = Get<LittleManScript>("Table/Midfield/Man");
    EXPECT_TRUE(passer.iJustShotSideways);
    Seconds(0.3f);
    BallAt({0, 0.8425f, RodZ()});
    Frames(3);
    EXPECT_FALSE(Catcher().ballCatched);
    BallAt({0, 0.8425f, RodZ() + 0.1f});
    EXPECT_TRUE(Catcher().ballCatched);
    EXPECT_FALSE(passer.iJustShotSideways);
}

// The impulse is the shot vector times the rod's multiplicator, with the kick sound.
TEST_F(CatchTest, ShotsScaleWithTheRodsMultiplicatorAndKick) {
    Table()["children"].push_back(
        {{"name", "Kick"},
         {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", "kick"}}}}}}});
    engine::Json& rod = ChildNamed(Table(), "Midfield");
    rod["components"] = {
        {{"type", "Rigidbody"}},
        {{"type", "CapsuleCollider"}},
        {{"type", "RodControl"}},
        {{"type", "CatchAndShoot"},
         {"fields", {{"isBallKickAudioActive", true}, {"ballKickAudio", "Table/Kick"}}}}};
    ASSERT_NO_FATAL_FAILURE(Start());
    scene->System<engine::AudioSystem>().Clips().Add(
        "kick", engine::AudioClip(std::vector<float>(4410, 0.0f), 44100));
    ASSERT_NO_FATAL_FAILURE(CatchAtFigure());
    Catcher().tweakShootForce(2);
    Catcher().Shoot({0.05f, 0, 0}, false);
    EXPECT_FALSE(Catcher().ballCatched);
    EXPECT_NEAR(Body().Velocity().x * kBallMass, 0.1f, 1e-5f);
    EXPECT_TRUE(Get<engine::AudioSource>("Table/Kick").IsPlaying());
}

// A shot request while not holding does nothing.
TEST_F(CatchTest, NoShotWithoutTheBall) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Body().SetKinematic(false);
    Catcher().Shoot({0.05f, 0, 0}, false);
    EXPECT_EQ(Body().Velocity(), glm::vec3(0.0f));
}

// Told it holds the ball without any of its figures having caught it, the rod still
// shoots and reports that no figure could be marked; a second request within 0.1 s of
// that shot is ignored.
TEST_F(CatchTest, AShotWithoutACatchingFigureIsReportedAndStillHappens) {
    ASSERT_NO_FATAL_FAILURE(Start(false)); // untouched table: no catch can happen
    Body().SetKinematic(false);
    Catcher().ballCatched = true;
    Catcher().Shoot({0.05f, 0, 0}, false);
    EXPECT_TRUE(log.Contains("Midfield  littleManScript[ballCatcher].iJustShotSideways = "
                             "_sidewaysShot ISSUE"));
    EXPECT_NEAR(Body().Velocity().x * kBallMass, 0.05f, 1e-5f);
    Catcher().ballCatched = true;
    Frame();
    Catcher().Shoot({0.05f, 0, 0}, false);
    EXPECT_TRUE(Catcher().ballCatched);
}

} // namespace
} // namespace game::testing
