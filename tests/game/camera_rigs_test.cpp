/*
 * Tests two other camera rigs side by side, each on its own object with its own Camera and the
 * same starting pose. Their moves are sequences that a test starts on the rig and lets run for a
 * little over six seconds before it reads the transform and field of view. Unlike requests to
 * CameraMovement, starting a second move here does not stop the first. One rig also keeps flags
 * for being off the top view and for an obstructed top view, which decide whether a slide or a top
 * move does anything.
 */
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "game/camera/camera_movement_jump_table.h"
#include "game/camera/multiplayer_camera.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

constexpr const char* kRigs = R"({
  "objects": [
    {"name": "Rig", "position": [1, 1, 1],
     "components": [{"type": "Camera", "fields": {"fieldOfView": 50}}, {"type": "CameraMovementJumpTable"}]},
    {"name": "TwoPlayerRig", "position": [1, 1, 1],
     "components": [{"type": "Camera", "fields": {"fieldOfView": 50}}, {"type": "MultiplayerCamera"}]}
  ]
})";

class CameraRigTest : public GameTest {
protected:
    void SetUp() override {
        // The scene must load and run a frame before the rigs are fetched. A failed load ends
        // SetUp here, since the lookups below need both objects.
        ASSERT_NO_FATAL_FAILURE(LoadText(kRigs));
        Frame();
        Jump().Initialize();
        Two().Initialize();
    }
    CameraMovementJumpTable& Jump() { return Get<CameraMovementJumpTable>("Rig"); }
    MultiplayerCamera& Two() { return Get<MultiplayerCamera>("TwoPlayerRig"); }
    engine::Transform& Pose(const char* rig) { return Object(rig).GetTransform(); }
    float Fov(const char* rig) { return Get<engine::Camera>(rig).FieldOfView(); }
};

TEST_F(CameraRigTest, InitializeAndPrintLogTheRigsNameAndView) {
    EXPECT_TRUE(log.Contains("Rig Initialization complete"));
    EXPECT_TRUE(log.Contains("TwoPlayerRig Initialization complete"));
    Two().cameraView = MultiplayerCamera::CameraView::DOWN;
    Two().PrintCameraView();
    EXPECT_TRUE(log.Contains("TwoPlayerRig cameraView = DOWN"));
}

TEST_F(CameraRigTest, EachMoveEndsInItsPoseAndOnlyAMoveOffTheTopMarksIt) {
    struct Case {
        const char* name;
        engine::Sequence (CameraMovementJumpTable::*jump)();
        engine::Sequence (MultiplayerCamera::*two)();
        glm::vec3 position;
        glm::vec3 rotation;
        float fov;
        bool notOnTop;
    };
    // These poses belong to the rigs and differ from CameraMovement's table: top has the pose of
    // STARTPOSITION there, and front pitches 55.72 degrees instead of 51.5. The cases run in
    // sequence, so each move starts from where the one before it ended.
    const Case cases[] = {
        {"rear",
         &CameraMovementJumpTable::MoveToRear,
         &MultiplayerCamera::MoveToRear,
         {-0.534f, 1.204f, -0.311f},
         {44.8f, 65.25f, 10.4f},
         63,
         true},
        {"top",
         &CameraMovementJumpTable::MoveToTop,
         &MultiplayerCamera::MoveToTop,
         {0, 1.9f, -0.46f},
         {67.95f, 0, 0},
         35.5f,
         false},
        {"front",
         &CameraMovementJumpTable::MoveToFront,
         &MultiplayerCamera::MoveToFront,
         {0.133f, 1.227f, -0.355f},
         {55.72f, 20.731f, 0},
         63,
         true},
        {"down",
         &CameraMovementJumpTable::MoveToAbove,
         &MultiplayerCamera::MoveToDown,
         {0, 1.9f, 0},
         {90, 0, 0},
         35.5f,
         true},
    };
    for (const Case& c : cases) {
        // The flag is set to the opposite of the expected value, so the check after the start
        // passes only if the move has written it.
        Jump().cameraViewIsNotOnTOp = !c.notOnTop;
        Jump().StartSequence((Jump().*c.jump)());
        Two().StartSequence((Two().*c.two)());
        EXPECT_EQ(Jump().cameraViewIsNotOnTOp, c.notOnTop) << c.name << ": set in the first step";
        Seconds(6.5f);
        for (const char* rig : {"Rig", "TwoPlayerRig"}) {
            EXPECT_NEAR(glm::distance(Pose(rig).Position(), c.position), 0.0f, 1e-3f)
                << c.name << " " << rig;
            // The absolute value accepts a quaternion of either sign. The dot product is the
            // cosine of half the angle, so 0.999 allows a remaining turn of about 5 degrees.
            EXPECT_GT(std::abs(glm::dot(Pose(rig).Rotation(), engine::EulerToRotation(c.rotation))),
                      0.999f) // the slow turns (0.4 per second) are not quite done after 6 s
                << c.name << " " << rig;
            EXPECT_NEAR(Fov(rig), c.fov, 0.01f) << c.name << " " << rig;
        }
    }
}

TEST_F(CameraRigTest, AnObstructedTopMoveEndsAtOnceAndTouchesNothing) {
    Jump().movementToTopViewObstucted = true;
    Jump().cameraViewIsNotOnTOp = true;
    Jump().StartSequence(Jump().MoveToTop());
    Seconds(1.0f);
    // Exact comparison with the scene's starting values shows that not a single step was taken.
    EXPECT_EQ(Pose("Rig").Position(), glm::vec3(1, 1, 1));
    EXPECT_EQ(Fov("Rig"), 50.0f);
    EXPECT_TRUE(Jump().cameraViewIsNotOnTOp);
}

TEST_F(CameraRigTest, TwoStartedMovesBothPullTheCameraUntilEachHasRunSixSeconds) {
    Jump().StartSequence(Jump().MoveToTop());
    Frame();
    // The other rig provides the yardstick: where a top move alone gets to from the same starting
    // point in the same number of steps.
    const glm::vec3 topAlone = Pose("Rig").Position();
    Pose("Rig").SetPosition({1, 1, 1});
    Two().StartSequence(Two().MoveToTop());
    Two().StartSequence(Two().MoveToFront());
    Frame();
    // The second rig took a step toward the top pose and then one toward the front pose.
    EXPECT_GT(glm::distance(Pose("TwoPlayerRig").Position(), topAlone), 0.01f);
    Seconds(6.2f);
    // Moving the camera away by hand shows whether a move is still alive, because even one more
    // step would pull it off this spot.
    Pose("TwoPlayerRig").SetPosition({1, 1, 1});
    Frame();
    EXPECT_EQ(Pose("TwoPlayerRig").Position(), glm::vec3(1, 1, 1)) << "both moves are over";
}

TEST_F(CameraRigTest, TheSlideFollowsTheFingerInTheTopBandThenGlidesToTheTop) {
    Jump().cameraViewIsNotOnTOp = true;
    // The finger goes down and a frame passes before the first slide starts, so the off-top flag
    // is what keeps that slide from moving the camera, not a missing touch.
    fingers.FingerDown(0, {500, 1050});
    Frame();
    Jump().StartSequence(Jump().SlideCameraSideways());
    EXPECT_EQ(Pose("Rig").Position(), glm::vec3(1, 1, 1)) << "off the top: no slide";

    Jump().cameraViewIsNotOnTOp = false;
    Jump().StartSequence(Jump().SlideCameraSideways());
    // Only x jumps to the centre; y and z keep the rig's starting values.
    EXPECT_EQ(Pose("Rig").Position(), glm::vec3(0, 1, 1)) << "the slide starts on the centre line";
    fingers.FingerMove(0, {400, 1050});
    Frame();
    // The finger went 100 pixels left, so the camera goes 0.2 right.
    EXPECT_NEAR(Pose("Rig").Position().x, 0.2f, 1e-4f);
    fingers.FingerUp(0);
    Frames(2);
    EXPECT_TRUE(log.Contains("Rig slide loop broke off"));
    Seconds(6.5f);
    EXPECT_NEAR(glm::distance(Pose("Rig").Position(), glm::vec3(0, 1.9f, -0.46f)), 0.0f, 1e-3f);
}

} // namespace
} // namespace game::testing
