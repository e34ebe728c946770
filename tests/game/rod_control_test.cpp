#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/rigidbody.h"
#include "game/camera/camera_movement.h"
#include "game/play/ai_rod.h"
#include "game/play/catch_and_shoot.h"
#include "game/play/little_man_script.h"
#include "game/play/rod_control.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

using engine::Touch;
using engine::TouchPhase;

// A red rod answers the finger as on a two-player table, where red's fingers begin on the
// top half of the screen; the blue rods are played as in a single-player match, where any
// finger takes them.
void PlayRedAsTwoPlayers(engine::Scene& scene, std::string_view rod) {
    if (!rod.starts_with("Opp")) {
        return;
    }
    scene.Find("FootballTable")->GetComponent<TouchManager>()->isSingleplayer = false;
    for (engine::SceneObject* opponent : scene.FindAllWithTag("OpponentRod")) {
        opponent->GetComponent<AiRod>()->SetEnabled(false);
    }
}

struct TravelCase {
    const char* rod;
    float limit; // 0.35 less the outermost figure's z less 0.01
};

class RodTravelTest : public ShippedTableTest, public ::testing::WithParamInterface<TravelCase> {};

// The rod keeps the offset it had to the finger when the finger took it, stops at its
// limit however far the finger goes, and leaves the limit as soon as the finger turns.
TEST_P(RodTravelTest, FollowsTheFingerWithinItsLimits) {
    const auto [rod, limit] = GetParam();
    PlayRedAsTwoPlayers(*scene, rod);
    ASSERT_EQ(RodZ(rod), 0.0f);
    fingers.FingerDown(0, RodPixel(rod, 0.05f));
    Frame();
    Drag(0, RodPixel(rod, 0.05f), RodPixel(rod, 0.08f), 3);
    EXPECT_NEAR(RodZ(rod), 0.03f, 0.001f);

    Drag(0, RodPixel(rod, 0.08f), RodPixel(rod, 0.6f), 12);
    EXPECT_FLOAT_EQ(RodZ(rod), limit);
    Drag(0, RodPixel(rod, 0.6f), RodPixel(rod, 0.56f), 2);
    EXPECT_NEAR(RodZ(rod), limit - 0.04f, 0.001f);

    Drag(0, RodPixel(rod, 0.56f), RodPixel(rod, -0.6f), 24);
    EXPECT_FLOAT_EQ(RodZ(rod), -limit);
    Drag(0, RodPixel(rod, -0.6f), RodPixel(rod, -0.55f), 2);
    EXPECT_NEAR(RodZ(rod), -limit + 0.05f, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedRods, RodTravelTest,
    ::testing::Values(TravelCase{"Goalkeeper", 0.34f}, TravelCase{"Defense", 0.22f},
                      TravelCase{"Midfield", 0.10f}, TravelCase{"Striker", 0.14f},
                      TravelCase{"OppGoalkeeper", 0.34f}, TravelCase{"OppDefense", 0.22f},
                      TravelCase{"OppMidfield", 0.10f}, TravelCase{"OppStriker", 0.14f}),
    [](const auto& info) { return std::string(info.param.rod); });

class RodDragTest : public ShippedTableTest {};

// Off the rod the finger moves nothing; back over it, the rod goes where the old anchor
// puts it, which may be a jump.
TEST_F(RodDragTest, AFingerOffTheRodLeavesItAndResumesFromTheOldAnchor) {
    fingers.FingerDown(0, RodPixel("Defense", 0.0f));
    Frame();
    Drag(0, RodPixel("Defense", 0.0f), RodPixel("Defense", 0.03f), 3);
    // Aside onto the gap toward the goalkeeper rod, then along it.
    const glm::vec2 off = Pixel({-0.45f, 0.954f, 0.03f});
    const glm::vec2 offFurther = Pixel({-0.45f, 0.954f, 0.1f});
    Drag(0, RodPixel("Defense", 0.03f), off, 3);
    const float left = RodZ("Defense");
    Drag(0, off, offFurther, 3);
    EXPECT_EQ(RodZ("Defense"), left);
    Drag(0, offFurther, RodPixel("Defense", 0.12f), 1);
    EXPECT_NEAR(RodZ("Defense"), 0.12f, 0.001f);
}

TEST_F(RodDragTest, AFingerLiftedBesideTheRodStillReleasesIt) {
    fingers.FingerDown(0, RodPixel("Striker", 0.0f));
    Frame();
    const glm::vec2 off = Pixel({0.15f, 0.909f, 0.0f});
    Drag(0, RodPixel("Striker", 0.0f), off, 2);
    fingers.FingerUp(0);
    Frame();
    EXPECT_EQ(Get<RodControl>("FootballTable/Rods/Striker").fingerIdFromTouchManager, -1);
    const float z = RodZ("Striker");
    fingers.FingerDown(0, RodPixel("Midfield", 0.0f));
    Frame();
    Drag(0, RodPixel("Midfield", 0.0f), RodPixel("Midfield", 0.05f), 3);
    EXPECT_EQ(RodZ("Striker"), z);
}

// How the camera is made to glide while a finger holds a rod still.
enum class Glide { GoalView, SwitchArea, TopEdgeSlide };

struct StillFingerCase {
    const char* name;
    const char* rod;
    Glide glide;
    CameraMovement::CameraView view; // the view glided to, for the requested glides
};

class StillFingerTest : public ShippedTableTest,
                        public ::testing::WithParamInterface<StillFingerCase> {};

// A finger that holds still holds its rod still through every camera glide.
TEST_P(StillFingerTest, AStillFingerKeepsItsRodWhileTheCameraGlides) {
    const StillFingerCase& run = GetParam();
    PlayRedAsTwoPlayers(*scene, run.rod);
    auto& camera = Get<CameraMovement>("FootballTable/Main Camera");
    constexpr int kSlider = 0, kHolder = 1;
    const glm::vec2 slideFrom{200, screenSize.y - 5};
    if (run.glide == Glide::TopEdgeSlide) {
        fingers.FingerDown(kSlider, slideFrom); // touch 0, in the band beside its middle
        Frame();
    }
    fingers.FingerDown(kHolder, RodPixel(run.rod, 0.0f));
    Frame();
    Drag(kHolder, RodPixel(run.rod, 0.0f), RodPixel(run.rod, 0.05f), 3);
    const float held = RodZ(run.rod);
    ASSERT_NEAR(held, 0.05f, 0.001f);
    const glm::vec3 cameraFrom = Object("FootballTable/Main Camera").GetTransform().Position();

    if (run.glide == Glide::GoalView) {
        camera.StartSequence(camera.StopAndStartCameraMovementWithDelay(run.view, 0.3f, false));
    } else if (run.glide == Glide::SwitchArea) {
        camera.StartSequence(camera.StopAndStartCameraMovementWithDelay(run.view, 0.0f, false));
    }
    float farthest = 0.0f;
    for (int frame = 1; frame <= 90; ++frame) {
        if (run.glide == Glide::TopEdgeSlide) {
            fingers.FingerMove(kSlider, slideFrom + glm::vec2(frame * 2.0f, 0.0f));
        }
        Frame();
        farthest = std::max(farthest, std::abs(RodZ(run.rod) - held));
    }
    const glm::vec3 cameraTo = Object("FootballTable/Main Camera").GetTransform().Position();
    ASSERT_GT(glm::length(cameraTo - cameraFrom), 0.2f) << "the camera hardly moved";
    EXPECT_LT(farthest, 0.002f);
}

using View = CameraMovement::CameraView;

INSTANTIATE_TEST_SUITE_P(
    CameraGlides, StillFingerTest,
    ::testing::Values(
        StillFingerCase{"BlueGoalView", "Midfield", Glide::GoalView, View::SCOREBLUE},
        StillFingerCase{"RedGoalView", "OppMidfield", Glide::GoalView, View::SCORERED},
        StillFingerCase{"BlueSwitchArea", "Defense", Glide::SwitchArea, View::REARREAR},
        StillFingerCase{"RedTwoPlayerGoal", "OppStriker", Glide::GoalView, View::ABOVE_BLUE_SCORE},
        StillFingerCase{"BlueTopEdgeSlide", "Midfield", Glide::TopEdgeSlide, View::TOP}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr float kBallMass = 0.026f;
constexpr float kTouchTime = 1.0f / 64.0f; // exact in binary, so speeds are exact

// The small table's midfield rod holding the ball, its finger down on the rod; each
// frame's touch is given exactly.
class RodShotTest : public GameTest {
protected:
    void SetUp() override {
        file = ReadSceneFile(kFixtures + "small_table.json");
        engine::Json& table = file["objects"][0];
        table["components"][0]["fields"]["ballStartsKinematic"] = false;
        ChildNamed(table, "Midfield")["components"] = {{{"type", "Animator"}}};
    }
    void Start() {
        ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
        Frame();
        TouchManager::areRodsTouchable = true;
        engine::SceneObject& rod = Object("Table/Midfield");
        glm::vec3 top = rod.GetTransform().Position() + glm::vec3(0, 0.045f, 0.1f);
        finger = Pixel(top);
        FrameWith({Touch{.fingerId = 0, .phase = TouchPhase::Began, .position = finger}});
        ASSERT_EQ(Control().fingerIdFromTouchManager, 0);
        Body().SetPosition({-0.075f, 0.8425f, 0.1f}); // under the rod's figure
        Hold();
        ASSERT_TRUE(Catcher().ballCatched);
        log.Clear();
    }
    void Hold() {
        FrameWith({Touch{.fingerId = 0,
                         .phase = TouchPhase::Stationary,
                         .position = finger,
                         .deltaTime = kTouchTime}});
    }
    // One frame of the finger moving by delta in one touch interval.
    void Swipe(glm::vec2 delta, TouchPhase phase = TouchPhase::Moved, float time = kTouchTime) {
        finger += delta;
        FrameWith({Touch{.fingerId = 0,
                         .phase = phase,
                         .position = finger,
                         .deltaPosition = delta,
                         .deltaTime = time}});
    }
    RodControl& Control() { return Get<RodControl>("Table/Midfield"); }
    CatchAndShoot& Catcher() { return Get<CatchAndShoot>("Table/Midfield"); }
    engine::Rigidbody& Body() { return Get<engine::Rigidbody>("Table/Ball"); }
    glm::vec3 Impulse() { return Body().Velocity() * kBallMass; }

    engine::Json file;
    glm::vec2 finger{0.0f};
};

struct BandCase {
    float speed; // pixels per second
    float force; // 0: no shot
    float touchTime = kTouchTime;
};

class ShotBandTest : public RodShotTest, public ::testing::WithParamInterface<BandCase> {};

// Bands are (low, high]: (500, 1500] 0.052, (1500, 3000] 0.117, (3000, 100000] 0.182; a
// speed in no band keeps the last force, 0.13 before any band matched.
TEST_P(ShotBandTest, ASwipeAlongTheTableShootsWithItsBandsForce) {
    const auto [speed, force, touchTime] = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start());
    Swipe({speed * touchTime, 0}, TouchPhase::Moved, touchTime);
    if (force == 0.0f) {
        EXPECT_TRUE(Catcher().ballCatched);
        EXPECT_TRUE(Control().iHaveBall);
        return;
    }
    EXPECT_FALSE(Catcher().ballCatched);
    EXPECT_TRUE(Control().shotHappened);
    const glm::vec3 impulse = Impulse();
    EXPECT_NEAR(glm::length(impulse), force, force * 1e-3f);
    EXPECT_GT(impulse.x / glm::length(impulse), 0.99f); // toward +x, as the finger went
    EXPECT_TRUE(log.Contains("Midfield has no animation for trigger \"shootRight\""));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ShotBandTest,
    ::testing::Values(BandCase{500, 0}, BandCase{504, 0.052f}, BandCase{1500, 0.052f},
                      BandCase{1504, 0.117f}, BandCase{3000, 0.117f}, BandCase{3008, 0.182f},
                      BandCase{100000, 0.182f, 1.0f / 2048}, BandCase{128000, 0.13f, 1.0f / 2048}),
    [](const auto& info) { return std::to_string(static_cast<int>(info.param.speed)) + "pxps"; });

TEST_F(RodShotTest, AShotTowardTheOwnGoalFiresShootLeft) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Swipe({-40, 0});
    EXPECT_LT(Impulse().x, -0.1f);
    EXPECT_TRUE(log.Contains("Midfield has no animation for trigger \"shootLeft\""));
}

// A swipe mostly along the rod shoots only in the frame the finger lifts, straight along
// the rod with the sideways force, and marks the figure that passed.
TEST_F(RodShotTest, ASwipeAlongTheRodPassesSidewaysWhenTheFingerLifts) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Swipe({4, 40}); // 2580 px/s, above both thresholds, mostly screen up: +z
    Swipe({4, 40});
    EXPECT_TRUE(Catcher().ballCatched);
    Swipe({4, 40}, TouchPhase::Ended);
    EXPECT_FALSE(Catcher().ballCatched);
    EXPECT_EQ(Control().fingerIdFromTouchManager, -1);
    const glm::vec3 impulse = Impulse();
    EXPECT_NEAR(impulse.z, 0.013f, 1e-5f);
    EXPECT_NEAR(impulse.x, 0.0f, 1e-6f);
    EXPECT_TRUE(Get<LittleManScript>("Table/Midfield/Man").iJustShotSideways);
    EXPECT_FALSE(log.Contains("Midfield has no animation for trigger \"shootRight\""));
}

TEST_F(RodShotTest, ASlowLiftAlongTheRodDoesNotPass) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Swipe({0, 16}, TouchPhase::Ended); // 1024 px/s: a swipe, but under the sideways threshold
    EXPECT_TRUE(Catcher().ballCatched);
}

// After a shot attempt the rod shoots no more until it catches again.
TEST_F(RodShotTest, OneShotPerCatch) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Swipe({10, 0}); // 640 px/s: band 1
    const glm::vec3 first = Impulse();
    Swipe({60, 0});
    Swipe({60, 0});
    EXPECT_NEAR(glm::length(Impulse() - first), 0.0f, 0.003f); // only what the table did
}

// A touch reported without elapsed time has no speed and does not shoot.
TEST_F(RodShotTest, ATouchWithoutElapsedTimeDoesNotShoot) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Swipe({40, 0}, TouchPhase::Moved, 0.0f);
    EXPECT_TRUE(Catcher().ballCatched);
}

// With the measuring box far up, a swipe's second point lies above y = 100: an error
// and no shot.
TEST_F(RodShotTest, ASwipeMeasuredAboveAHundredIsRefused) {
    file["objects"][0]["position"] = {0, 100, 0};
    ASSERT_NO_FATAL_FAILURE(Start());
    Swipe({60, 0});
    EXPECT_TRUE(Catcher().ballCatched);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "raycastHit_A.Point.y Value is shit.");
}

TEST_F(RodShotTest, MissingShotSettingsAreReported) {
    engine::Json& rod = ChildNamed(file["objects"][0], "Midfield");
    rod["components"] = {
        {{"type", "Rigidbody"}},
        {{"type", "CapsuleCollider"}},
        {{"type", "RodControl"}, {"fields", {{"ShootVeloThrashhold_02", {0, 0}}}}}};
    ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
    Frame();
    EXPECT_EQ(log.Count("Midfield bad values for shoot Parameter initialized?"), 1);
    EXPECT_EQ(log.Count("OppMidfield bad values for shoot Parameter initialized?"), 0);
}

} // namespace
} // namespace game::testing
