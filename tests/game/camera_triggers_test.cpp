/*
 * Checks what makes the table camera change its view: a ball meeting volumes in a small
 * hand-written scene, then the 3D button and finger slides on the shipped table. The first group
 * places the ball, gives it a velocity, lets simulated time pass and reads the view or the
 * obstruction flag from CameraMovement. The second group drives CameraMovementBlocker and the
 * fingers, then reads component fields, the log and the camera's position. Views and log lines
 * outlast the step that caused them, so several tests set a known view or clear the log before the
 * step they measure.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/ai/ai_umgreifer.h"
#include "game/camera/camera_movement.h"
#include "game/camera/camera_position_changer.h"
#include "game/camera/camera_restriction.h"
#include "game/camera/camera_switch_area_script.h"
#include "game/match/score_up_plane_script.h"
#include "game/play/little_man_script.h"
#include "game/setup/camera_movement_blocker.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

using View = CameraMovement::CameraView;

// A ball rolling without friction on a floor through four volumes: a camera switch area,
// a position changer, a restriction area and a solid position changer, far enough apart to
// meet one at a time.
constexpr const char* kTriggerTable = R"({
  "objects": [
    {"name": "Main Camera", "position": [0, 2.05, -0.272], "rotation": [77.36, 0, 0],
     "components": [{"type": "Camera"}, {"type": "CameraMovement", "fields": {"startPosition": "TOP"}}]},
    {"name": "Floor", "position": [0, 0.8, 0],
     "components": [{"type": "BoxCollider", "fields": {"size": [6, 0.1, 3], "friction": 0}}]},
    {"name": "Ball", "position": [0, 0.8675, 0],
     "components": [{"type": "Rigidbody", "fields": {"mass": 0.026}},
                    {"type": "SphereCollider", "fields": {"radius": 0.0175, "friction": 0}}]},
    {"name": "SwitchArea", "position": [0, 0.87, 0],
     "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.1, 0.1, 0.2]}},
                    {"type": "CameraSwitchAreaScript",
                     "fields": {"camMovement": "Main Camera", "camView": "REAR", "rbBall": "Ball"}}]},
    {"name": "Changer", "position": [0, 0.87, 1],
     "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.1, 0.1, 0.2]}},
                    {"type": "CameraPositionChanger", "fields": {"targetCameraView": "SCOREBLUE"}}]},
    {"name": "CameraRestrictionArea", "position": [0, 0.87, -1],
     "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.1, 0.1, 0.2]}},
                    {"type": "CameraRestriction"}]},
    {"name": "SolidChanger", "position": [0, 0.87, 0.5],
     "components": [{"type": "BoxCollider", "fields": {"size": [0.1, 0.1, 0.2]}},
                    {"type": "CameraPositionChanger", "fields": {"targetCameraView": "FRONT"}}]}
  ]
})";

// The volumes lie in lanes along z, each 0.2 deep, centred on -1, 0, 0.5 and 1. A ball rolling
// along x therefore meets just the volume whose z it was given; lanes 0.5 apart still leave a gap
// of 0.3.
class CameraTriggerTest : public GameTest {
protected:
    void SetUp() override {
        // A fatal assertion inside LoadText returns from LoadText alone; the wrapper makes SetUp
        // stop as well, before Get looks for objects that were not loaded.
        ASSERT_NO_FATAL_FAILURE(LoadText(kTriggerTable));
        Camera().Initialize();
        ASSERT_TRUE(Get<CameraPositionChanger>("Changer").Initialize());
        ASSERT_TRUE(Get<CameraRestriction>("CameraRestrictionArea").Initialize());
        ASSERT_TRUE(Get<CameraPositionChanger>("SolidChanger").Initialize());
        Frame();
    }
    CameraMovement& Camera() { return Get<CameraMovement>("Main Camera"); }
    // Rolls the ball from (x, z) at velocity vx along x for the given time.
    void Roll(float x, float z, float vx, float seconds) {
        auto& ball = Get<engine::Rigidbody>("Ball");
        // The floor's top is at 0.8 + 0.05 = 0.85, and the ball's radius of 0.0175 puts its centre
        // at 0.8675. The ball thus starts in contact with the floor, neither dropping nor sunk
        // into it.
        ball.SetPosition({x, 0.8675f, z});
        ball.SetVelocity({vx, 0.0f, 0.0f});
        Seconds(seconds);
    }
};

// Blue lies toward negative x: with the flag set, vx = -1 brings REAR and vx = 1 leaves TOP.
// Without the flag both directions bring REAR.
TEST_F(CameraTriggerTest, ADirectedSwitchAreaAsksForItsViewOnlyForABallRollingTowardBlue) {
    struct Case {
        bool directionIsImportant;
        float vx;
        bool asks;
    };
    for (const Case c : {Case{true, 1.0f, false}, Case{true, -1.0f, true}, Case{false, 1.0f, true},
                         Case{false, -1.0f, true}}) {
        Get<CameraSwitchAreaScript>("SwitchArea").directionIsImportant = c.directionIsImportant;
        // The view left by the previous case would decide the next one, so each case starts again
        // from TOP.
        Camera().StartNewCameraMovementFromWithinCoroutine(View::TOP, false);
        // The start lies 0.3 before the centre, on the side the ball comes from. For vx = 1 it
        // rolls from x = -0.3 to 0.2, through the whole volume, which ends at 0.05.
        Roll(-c.vx * 0.3f, 0.0f, c.vx, 0.5f);
        EXPECT_EQ(Camera().currentCameraView, c.asks ? View::REAR : View::TOP)
            << "directed " << c.directionIsImportant << ", vx " << c.vx;
    }
}

// A request for the view already shown must not be dropped as a repeat, because the camera may
// have been moved away from that view in the meantime.
TEST_F(CameraTriggerTest, ASwitchAreaRestartsTheMoveIntoTheViewTheCameraAlreadyShows) {
    Roll(0.3f, 0.0f, -1.0f, 7.0f); // into REAR, and the move's six seconds are over
    ASSERT_EQ(Camera().currentCameraView, View::REAR);
    engine::Transform& camera = Object("Main Camera").GetTransform();
    // A move still running would overwrite this position, so a camera that stays here shows that
    // the first move has ended. The height of 3 also gives the second move a clear distance to
    // cover.
    camera.SetPosition({0.0f, 3.0f, 0.0f});
    Seconds(0.5f);
    EXPECT_EQ(camera.Position(), glm::vec3(0.0f, 3.0f, 0.0f)) << "no move runs any more";
    // The ball is set back outside the volume so that it enters anew. Its surface meets the edge
    // at x = 0.05 + 0.0175 = 0.0675, after about 0.23 s, which leaves about 0.77 s of gliding
    // before the check.
    Roll(0.3f, 0.0f, -1.0f, 1.0f);
    EXPECT_LT(camera.Position().y, 2.0f) << "the camera glides into REAR again";
}

TEST_F(CameraTriggerTest, APositionChangerAsksOnEntryAndWithItsFlagGlidesBackTwoSecondsLater) {
    Roll(0.3f, 1.0f, -1.0f, 0.5f);
    EXPECT_EQ(Camera().currentCameraView, View::SCOREBLUE);
    Seconds(3.0f);
    EXPECT_EQ(Camera().currentCameraView, View::SCOREBLUE) << "without the flag it stays";

    // Set after the first pass, so the same changer is seen both staying and returning.
    Get<CameraPositionChanger>("Changer").moveToStartPositionAfterFirstMovement = true;
    Roll(-0.3f, 1.0f, 1.0f, 0.5f); // either way through it
    ASSERT_EQ(Camera().currentCameraView, View::SCOREBLUE);
    // Entry comes about 0.23 s into the roll, so the roll ends about 0.27 s after it. These 1.6 s
    // reach 1.87 s, just short of the two seconds; the next 0.3 s reach 2.17 s, just past them.
    Seconds(1.6f);
    EXPECT_EQ(Camera().currentCameraView, View::SCOREBLUE);
    Seconds(0.3f);
    EXPECT_EQ(Camera().currentCameraView, View::TOP) << "back to the resting view";
}

// This collider is no trigger, so the ball is stopped at its face instead of passing through, and
// the request has to come from the collision.
TEST_F(CameraTriggerTest, ASolidPositionChangerAsksWhenTheBallHitsIt) {
    Roll(0.3f, 0.5f, -1.0f, 0.5f);
    EXPECT_EQ(Camera().currentCameraView, View::FRONT);
}

TEST_F(CameraTriggerTest, AnythingButTheBallPassesEveryVolumeUnnoticed) {
    auto& body = Get<engine::Rigidbody>("Ball");
    // Body and colliders stay the same and only the name changes, so the silence of the volumes
    // can come from nothing but the name.
    Object("Ball").SetName("Puck");
    // Otherwise the rolling direction could be a second reason for the switch area to stay quiet.
    Get<CameraSwitchAreaScript>("SwitchArea").directionIsImportant = false;
    // The ball was loaded inside SwitchArea and was still called Ball during the first frame, so
    // the view is set to a known one here.
    Camera().StartNewCameraMovementFromWithinCoroutine(View::TOP, false);
    for (const float z : {0.0f, 1.0f, 0.5f, -1.0f}) {
        body.SetPosition({0.3f, 0.8675f, z});
        body.SetVelocity({-0.5f, 0.0f, 0.0f});
        Seconds(0.6f); // into the middle of the volume at z
        EXPECT_EQ(Camera().currentCameraView, View::TOP) << "z " << z;
        EXPECT_FALSE(Camera().movementToTopViewObstucted) << "z " << z;
    }
}

// At 0.5 per second the ball covers 0.3 in 0.6 s: the first check finds it at the centre, the
// second at x = -0.3, well outside. The flag must therefore be cleared on leaving, not just set on
// entering.
TEST_F(CameraTriggerTest, TheRestrictionAreaMarksTheTopViewObstructedWhileTheBallIsInside) {
    auto& ball = Get<engine::Rigidbody>("Ball");
    ball.SetPosition({0.3f, 0.8675f, -1.0f});
    ball.SetVelocity({-0.5f, 0.0f, 0.0f});
    Seconds(0.6f);
    EXPECT_TRUE(Camera().movementToTopViewObstucted);
    Seconds(0.6f);
    EXPECT_FALSE(Camera().movementToTopViewObstucted);
}

// Mode gathers everything the 3D button changes into one value. Comparing whole values shows that
// a second click restores each part, and a field added here is compared without further work.
class CameraSwitchTest : public ShippedTableTest {
protected:
    struct Mode {
        View startPosition;
        View requested;
        bool areasActive;
        bool figuresMoveCamera;
        bool umgreiferMovesCamera;
        View blueGoal; // the view asked for by a goal in the blue goal
        View redGoal;
        bool is3D;
        std::string label; // the 3D button names the mode a tap switches to
        bool operator==(const Mode&) const = default;
    };
    Mode Read() {
        auto& blocker = Get<CameraMovementBlocker>("FootballTable");
        Mode mode{};
        mode.startPosition = Get<CameraMovement>("FootballTable/Main Camera").startPosition;
        mode.requested = Get<CameraMovement>("FootballTable/Main Camera").currentCameraView;
        // Starts true and is lowered by the first inactive area, so true means that all listed
        // areas are active. An empty list would also give true, which is why the test below first
        // asserts that the list has entries.
        mode.areasActive = true;
        for (const CameraSwitchAreaScript* area : blocker.cameraSwitchAreaScripts) {
            mode.areasActive = mode.areasActive && area->Owner().ActiveSelf();
        }
        mode.figuresMoveCamera = true;
        for (const char* tag : {"PlayerLittleMan", "OpponentLittleMan"}) {
            for (engine::SceneObject* man : scene->FindAllWithTag(tag)) {
                // The component is used without a null check, so each figure with one of these
                // tags must carry a LittleManScript.
                mode.figuresMoveCamera =
                    mode.figuresMoveCamera &&
                    man->GetComponent<LittleManScript>()->triggersCameraMovement;
            }
        }
        mode.umgreiferMovesCamera = blocker.ai_umgreifer->triggersCameraMovement;
        mode.blueGoal = Get<ScoreUpPlaneScript>("FootballTable/GoalBlue/ScoreUpPlane").cameraView;
        mode.redGoal = Get<ScoreUpPlaneScript>("FootballTable/GoalRed/ScoreUpPlane").cameraView;
        mode.is3D = blocker.is3D;
        mode.label = Get<engine::Text>("FootballTable/UI/ToSubmenu/Cam3DButton/Label").GetText();
        return mode;
    }
};

TEST_F(CameraSwitchTest, TheThreeDButtonGoesFlatAndASecondClickRestoresEverything) {
    auto& blocker = Get<CameraMovementBlocker>("FootballTable");
    ASSERT_FALSE(blocker.cameraSwitchAreaScripts.empty());
    // Written straight into the field, which fixes the requested view for the snapshot without
    // starting a camera move.
    Get<CameraMovement>("FootballTable/Main Camera").currentCameraView = View::TOP;
    const Mode threeD = Read();
    EXPECT_EQ(threeD, (Mode{View::TOP, View::TOP, true, true, true, View::SCORERED, View::SCOREBLUE,
                            true, "Flat"}));
    blocker.CamMovement3D();
    Frame();
    EXPECT_EQ(Read(), (Mode{View::ABOVE, View::ABOVE, false, false, false, View::ABOVE_RED_SCORE,
                            View::ABOVE_BLUE_SCORE, false, "3D"}));
    blocker.CamMovement3D();
    Frame();
    EXPECT_EQ(Read(), threeD);
}

// The slide band is the screen's top tenth, apart from a strip in the middle.
TEST_F(CameraSwitchTest, OnlyATouchBeginningInTheTopBandOutsideTheMiddleStripStartsASlide) {
    screenSize = {1080.0f, 1920.0f}; // H - H / 10 = 1728; the strip runs from 468 to 612
    struct Case {
        glm::vec2 at;
        bool slides;
    };
    // The limits are tested on both sides: y = 1728 is still below the band and 1729 is in it,
    // while x = 468 and 612 still belong to the strip and 467 and 613 do not.
    for (const Case c :
         {Case{{200, 1728}, false}, Case{{200, 1729}, true}, Case{{468, 1800}, false},
          Case{{612, 1800}, false}, Case{{467, 1800}, true}, Case{{613, 1800}, true},
          Case{{900, 1000}, false}}) {
        // The start message of an earlier case would otherwise satisfy Contains for a case that
        // must not slide.
        log.Clear();
        fingers.FingerDown(0, c.at);
        Frame();
        EXPECT_EQ(log.Contains("FootballTable camera slide started"), c.slides)
            << c.at.x << ", " << c.at.y;
        fingers.FingerUp(0);
        Frames(2);
    }
}

TEST_F(CameraSwitchTest, ASlideFollowsTheFingerAndItsLiftLogsTheStopOnceAndGlidesToTop) {
    auto& camera = Get<CameraMovement>("FootballTable/Main Camera");
    camera.StartNewCameraMovementFromWithinCoroutine(View::STARTPOSITION, false);
    fingers.FingerDown(0, {300, 1050});
    Frame();
    fingers.FingerMove(0, {400, 1050});
    Frame();
    // The camera moves against the finger: 100 pixels to the right take it about 0.2 to the left.
    EXPECT_NEAR(Object("FootballTable/Main Camera").GetTransform().Position().x, -0.2f, 0.02f);
    log.Clear();
    fingers.FingerUp(0);
    // More than one frame passes so that a stop logged again on each frame would raise the count
    // above 1.
    Frames(3);
    EXPECT_EQ(log.Count("FootballTable camera slide stopped"), 1);
    EXPECT_EQ(camera.currentCameraView, View::TOP);
}

// The flat view above the table slides as the resting view does; the rear view does not.
TEST_F(CameraSwitchTest, ASlideMovesTheCameraFromTheTopViewButNotFromTheRearView) {
    auto& camera = Get<CameraMovement>("FootballTable/Main Camera");
    for (const auto& [view, slides] : {std::pair{View::TOP, true}, std::pair{View::REAR, false}}) {
        camera.StartNewCameraMovementFromWithinCoroutine(view, false);
        fingers.FingerDown(0, {300, 1050});
        Frame();
        fingers.FingerMove(0, {400, 1050});
        Frame();
        // Measured once the finger has already moved, so the comparison covers just the next 200
        // pixels. At 0.2 per 100 pixels a slide shifts x by about 0.4, far above the limit of 0.1.
        const float before = Object("FootballTable/Main Camera").GetTransform().Position().x;
        fingers.FingerMove(0, {600, 1050});
        Frame();
        const float after = Object("FootballTable/Main Camera").GetTransform().Position().x;
        EXPECT_EQ(std::abs(after - before) > 0.1f, slides)
            << static_cast<int>(view) << ": x " << before << " then " << after;
        fingers.FingerUp(0);
        Frames(3);
    }
}

} // namespace
} // namespace game::testing
