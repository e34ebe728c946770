/*
 * Drives the camera's moves frame by frame and compares them with a second calculation made in the
 * test. The expected path comes from a table of views and a Pose that applies the same smoothing
 * helpers, so an expected Pose must be stepped exactly as often, and in the same order, as the
 * component steps the camera. Fixtures build on one another: the base one makes a scene with a
 * camera, and further ones add delayed requests, hold times and the sideways slide. Most checks
 * rest on frame counts at a fixed frame time. Starting a move already performs its first step,
 * before the next tick.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/rotation.h"
#include "engine/math/slerp.h"
#include "engine/math/smooth_damp.h"
#include "engine/render/camera.h"
#include "game/camera/camera_movement.h"

namespace game {
namespace {

using View = CameraMovement::CameraView;

// Every tick lasts this long, so frame counts read as time: 30 frames are half a second, 120 are
// two seconds.
constexpr float kFrame = 1.0f / 60.0f;

// The views as the game's design gives them, written out independently of the game's table.
struct ViewRow {
    View view;
    const char* name;
    glm::vec3 position;
    // Euler angles in degrees, turned into a quaternion by EulerToRotation before use.
    glm::vec3 rotation;
    // Multiplied by the frame time to give the share of the remaining turn made in one step: 2.5
    // at 1/60 s closes about 4.2% of it. The turn therefore slows as it nears the target.
    float turnRate;
    float positionTime;
    float fieldOfView;
    float fieldOfViewTime;
};

// NEVERCHANGE has no row because it has no target pose. A view added here is picked up by the test
// that loops over the whole table.
const std::vector<ViewRow> kViewRows = {
    {View::STARTPOSITION,
     "STARTPOSITION",
     {0, 1.9f, -0.46f},
     {67.95f, 0, 0},
     2.5f,
     0.32f,
     35.5f,
     0.32f},
    {View::REAR,
     "REAR",
     {-0.534f, 1.204f, -0.311f},
     {44.8f, 65.25f, 10.4f},
     1.45f,
     0.25f,
     63,
     0.25f},
    {View::TOP, "TOP", {0, 2.05f, -0.272f}, {77.36f, 0, 0}, 2.2f, 0.32f, 35.5f, 0.32f},
    {View::FRONT, "FRONT", {0.133f, 1.227f, -0.355f}, {51.5f, 20.731f, 0}, 0.8f, 0.4f, 63, 0.4f},
    // Blue scores into red's goal at +x: its view looks into that goal, and red's into blue's.
    {View::SCOREBLUE,
     "SCOREBLUE",
     {0.132f, 1.15f, -0.108f},
     {25.5f, 78, 0},
     2.5f,
     0.4f,
     35.5f,
     0.4f},
    {View::SCORERED,
     "SCORERED",
     {-0.132f, 1.15f, -0.108f},
     {25.5f, -78, 0},
     2.5f,
     0.4f,
     35.5f,
     0.4f},
    {View::ABOVE, "ABOVE", {0, 2.29f, 0}, {90, 0, 0}, 2.2f, 0.32f, 31.4f, 0.32f},
    {View::BACKSTRAIGHT, "BACKSTRAIGHT", {-1, 1.2f, 0}, {25.2f, 90, 0}, 2, 0.2f, 35.5f, 0.4f},
    {View::REARREAR,
     "REARREAR",
     {-0.4946f, 1.2859f, -0.3803f},
     {57.976f, 38.635f, 21.429f},
     1.85f,
     0.4f,
     68, // wide enough for the whole field at 4:3
     0.25f},
    {View::ABOVE_RED_SCORE,
     "ABOVE_RED_SCORE",
     {-0.5f, 1.65f, 0},
     {90, 0, 0},
     1.8f,
     0.4f,
     35.5f,
     0.4f},
    {View::ABOVE_BLUE_SCORE,
     "ABOVE_BLUE_SCORE",
     {0.5f, 1.65f, 0},
     {90, 0, 0},
     1.8f,
     0.4f,
     35.5f,
     0.4f},
};

// Throws for a view without a row, such as NEVERCHANGE, so a mistaken lookup cannot pass for a
// real target. The reference stays valid because the table is constant and lives as long as the
// program.
const ViewRow& Row(View view) {
    for (const ViewRow& row : kViewRows) {
        if (row.view == view) {
            return row;
        }
    }
    throw std::logic_error("no such view row");
}

// A camera pose plus the running velocities, stepped by the smoothing rules by hand.
struct Pose {
    // The default start matches no row in position, rotation or field of view, so a move to any
    // view in the table has to change all three.
    glm::vec3 position{0.2f, 1.0f, -1.0f};
    glm::quat rotation = engine::EulerToRotation({30, 10, 0});
    float fieldOfView = 60.0f;
    glm::vec3 velocity{0.0f};
    // Starts at 1 rather than 0 to match the component's first move, which
    // TheFirstMoveStartsWithAFieldOfViewVelocityOfOne pins down. With 0 here, the expected zoom
    // would be off from the first step.
    float fieldOfViewVelocity = 1.0f;

    // The velocities live in the Pose and are not reset when the row changes, so stepping toward
    // REAR and then FRONT models one move taking over from another. The rotation keeps no
    // velocity; its step depends only on the current angle and the rate.
    void StepToward(const ViewRow& row, float dt) {
        position = engine::SmoothDamp(position, row.position, velocity, row.positionTime, dt);
        rotation =
            engine::Slerp(rotation, engine::EulerToRotation(row.rotation), row.turnRate * dt);
        fieldOfView = engine::SmoothDamp(fieldOfView, row.fieldOfView, fieldOfViewVelocity,
                                         row.fieldOfViewTime, dt);
    }
};

// Angle of the turn from one rotation to the other, radians; from the chord, which stays
// precise for tiny angles.
float AngleBetween(glm::quat a, glm::quat b) {
    // A quaternion and its negative describe the same rotation. Without the flip, two equal
    // rotations of opposite sign would seem a full turn apart.
    if (glm::dot(a, b) < 0.0f) {
        b = -b;
    }
    const glm::quat d = a - b;
    const float chord = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
    // For unit quaternions the chord is 2 sin(angle / 4), hence the factor 4. A quarter turn gives
    // a chord of 0.765, asin(0.383) is 0.393, and four times that is 1.571 radians. After the flip
    // the chord is at most about 1.414, so the min matters only for inputs that are not of unit
    // length.
    return 4.0f * std::asin(std::min(1.0f, chord / 2.0f));
}

// A component of another object that owns the sideways slide, as the table top does.
struct SlideOwner : engine::Component {};

class CameraMovementTest : public ::testing::Test {
protected:
    // The members have already created the object and its CameraMovement when this body runs, so
    // the Camera is added second. It is still there before a test calls Initialize. Placing the
    // default Pose puts the camera where a fresh expected Pose begins.
    CameraMovementTest() {
        cameraObject.AddComponent<engine::Camera>();
        camera = cameraObject.GetComponent<engine::Camera>();
        Place(Pose{});
    }

    void Place(const Pose& pose) {
        cameraObject.GetTransform().SetPosition(pose.position);
        cameraObject.GetTransform().SetRotation(pose.rotation);
        camera->SetFieldOfView(pose.fieldOfView);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Tick(kFrame);
        }
    }

    void ExpectPose(const Pose& expected, const std::string& what) {
        const glm::vec3 position = cameraObject.GetTransform().Position();
        EXPECT_NEAR(position.x, expected.position.x, 1e-5f) << what;
        EXPECT_NEAR(position.y, expected.position.y, 1e-5f) << what;
        EXPECT_NEAR(position.z, expected.position.z, 1e-5f) << what;
        EXPECT_LT(AngleBetween(cameraObject.GetTransform().Rotation(), expected.rotation), 1e-3f)
            << what;
        EXPECT_NEAR(camera->FieldOfView(), expected.fieldOfView, 1e-4f) << what;
    }

    // Replaces the whole input with a single finger. The screen size matters as well as the
    // position: a height of 1080 puts the lower edge of the slide's band at 972.
    void SetTouch(glm::vec2 position, engine::TouchPhase phase = engine::TouchPhase::Moved) {
        engine::InputFrame input;
        input.screenSize = {1920, 1080};
        input.touches.push_back({0, phase, position});
        scene.SetInput(input);
    }

    void ClearTouches() { scene.SetInput(engine::InputFrame{}); }

    // Declaration order is needed here: the object is created from the scene and the movement from
    // the object, and members are initialised from top to bottom.
    engine::Scene scene;
    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    engine::Camera* camera = nullptr;
    CameraMovement& movement = cameraObject.AddComponent<CameraMovement>();
};

TEST_F(CameraMovementTest, EveryViewIsReachedBySixSecondsOfSmoothingStepsAndThenHeld) {
    for (const ViewRow& row : kViewRows) {
        // A new scene for each row, hiding the fixture's own. Velocities carry over between moves
        // of one component, so a shared camera would not match a fresh expected Pose on the second
        // row.
        engine::Scene scene;
        engine::SceneObject& object = scene.CreateObject("Main Camera");
        auto& cam = object.AddComponent<engine::Camera>();
        auto& move = object.AddComponent<CameraMovement>();
        Pose expected;
        object.GetTransform().SetPosition(expected.position);
        object.GetTransform().SetRotation(expected.rotation);
        cam.SetFieldOfView(expected.fieldOfView);
        move.Initialize();
        // One tick before the move gives the scene a frame time, which the step made inside the
        // starting call uses.
        scene.Tick(kFrame);
        // Captures by reference, so each call compares the camera with the expected Pose as it
        // stands at that moment.
        const auto expectPose = [&](const std::string& when) {
            const glm::vec3 position = object.GetTransform().Position();
            EXPECT_NEAR(position.x, expected.position.x, 1e-6f) << row.name << when;
            EXPECT_NEAR(position.y, expected.position.y, 1e-6f) << row.name << when;
            EXPECT_NEAR(position.z, expected.position.z, 1e-6f) << row.name << when;
            EXPECT_LT(AngleBetween(object.GetTransform().Rotation(), expected.rotation), 1e-5f)
                << row.name << when;
            EXPECT_NEAR(cam.FieldOfView(), expected.fieldOfView, 1e-5f) << row.name << when;
        };

        // One step inside the call, then one per frame until the steps sum to 6 s.
        move.StartNewCameraMovementFromWithinCoroutine(row.view, false);
        expected.StepToward(row, kFrame);
        // Starts at one frame, not zero, because the step inside the starting call already counts
        // toward the six seconds. The check at frame 30 therefore comes after 31 steps.
        float timer = kFrame;
        for (int frame = 1; timer < 6.0f; ++frame) {
            scene.Tick(kFrame);
            expected.StepToward(row, kFrame);
            timer += kFrame;
            if (frame == 30) {
                expectPose(" half a second in");
            }
        }
        expectPose(" after six seconds");
        const glm::vec3 reached = object.GetTransform().Position();
        const glm::quat turned = object.GetTransform().Rotation();
        const float fieldOfView = cam.FieldOfView();

        for (int i = 0; i < 60; ++i) {
            scene.Tick(kFrame);
        }
        // Exact equality, unlike the tolerances above: once the move has ended nothing may write
        // to the camera, not even a tiny correction.
        EXPECT_EQ(object.GetTransform().Position(), reached) << row.name << " held";
        EXPECT_EQ(object.GetTransform().Rotation(), turned) << row.name << " held";
        EXPECT_EQ(cam.FieldOfView(), fieldOfView) << row.name << " held";
        // Six seconds bring every view close; the slow turns are still on their way.
        EXPECT_LT(glm::length(reached - row.position), 1e-3f) << row.name;
        // The slowest turn is FRONT at 0.8: each step leaves 1 - 0.8 / 60 of the angle, and after
        // about 360 steps roughly 0.8% of it remains. That is why this limit is wider than the one
        // for position.
        EXPECT_LT(AngleBetween(turned, engine::EulerToRotation(row.rotation)), 0.02f) << row.name;
        EXPECT_EQ(move.currentCameraView, row.view) << row.name;
        EXPECT_EQ(move.LiveSequenceCount(), 0) << row.name;
    }
}

TEST_F(CameraMovementTest, ViewsThatMoveNothingFreezeTheCameraWhereTheCancelledMoveLeftIt) {
    // The values 12 and -1 are cast in to cover numbers outside the named views; they have to
    // behave like NEVERCHANGE.
    for (const View still : {View::NEVERCHANGE, static_cast<View>(12), static_cast<View>(-1)}) {
        movement.Initialize();
        Place(Pose{});
        Frames(1);
        movement.StartNewCameraMovementFromWithinCoroutine(View::REAR, false);
        Frames(30);
        // Read from the camera instead of being calculated, since the velocities left by the
        // previous pass of the loop make the half second toward REAR differ from a fresh Pose.
        Pose held;
        held.position = cameraObject.GetTransform().Position();
        held.rotation = cameraObject.GetTransform().Rotation();
        held.fieldOfView = camera->FieldOfView();

        movement.StartNewCameraMovementFromWithinCoroutine(still, false);
        EXPECT_EQ(movement.currentCameraView, still);
        Frames(120);
        ExpectPose(held, "held at " + std::to_string(static_cast<int>(still)));
        EXPECT_EQ(movement.LiveSequenceCount(), 1) << "the still move runs its six seconds";
        // Together with the 120 frames before, this makes seven seconds, past the six that a move
        // lasts.
        Frames(300);
        EXPECT_EQ(movement.LiveSequenceCount(), 0);
    }
}

TEST_F(CameraMovementTest, TheFirstMoveStartsWithAFieldOfViewVelocityOfOne) {
    const ViewRow& top = Row(View::TOP);
    // With position, rotation and field of view already on target, only the leftover zoom velocity
    // can change the field of view.
    Pose atTop;
    atTop.position = top.position;
    atTop.rotation = engine::EulerToRotation(top.rotation);
    atTop.fieldOfView = top.fieldOfView;
    Place(atTop);
    movement.Initialize();
    Frames(1);

    movement.StartNewCameraMovementFromWithinCoroutine(View::TOP, false);

    // Already at the target, a velocity of 0 would leave the field of view alone.
    float velocity = 1.0f;
    const float expected =
        engine::SmoothDamp(top.fieldOfView, top.fieldOfView, velocity, top.fieldOfViewTime, kFrame);
    EXPECT_GT(camera->FieldOfView(), top.fieldOfView);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), expected);
}

// FRONT's first step must begin with the velocities that REAR left behind. Had the component reset
// them when a move starts, the two paths would part at the change of view.
TEST_F(CameraMovementTest, VelocitiesCarryOverFromOneMoveToTheNext) {
    movement.Initialize();
    Frames(1);
    Pose expected;
    movement.StartNewCameraMovementFromWithinCoroutine(View::REAR, false);
    expected.StepToward(Row(View::REAR), kFrame);
    for (int i = 0; i < 20; ++i) {
        scene.Tick(kFrame);
        expected.StepToward(Row(View::REAR), kFrame);
    }
    movement.StartNewCameraMovementFromWithinCoroutine(View::FRONT, false);
    expected.StepToward(Row(View::FRONT), kFrame);
    for (int i = 0; i < 20; ++i) {
        scene.Tick(kFrame);
        expected.StepToward(Row(View::FRONT), kFrame);
    }
    ExpectPose(expected, "after REAR then FRONT");
}

TEST_F(CameraMovementTest, InitializeSnapsOnlyTheBackStraightAndTopRestingViews) {
    struct Case {
        View rest;
        bool snaps;
    };
    for (const Case c : {Case{View::BACKSTRAIGHT, true}, Case{View::TOP, true},
                         Case{View::STARTPOSITION, false}, Case{View::ABOVE, false}}) {
        Place(Pose{});
        movement.startPosition = c.rest;
        // Set to a view that is none of the resting ones, so the last check shows that Initialize
        // places the camera without touching currentCameraView.
        movement.currentCameraView = View::REAR;
        movement.Initialize();

        Pose expected;
        if (c.snaps) {
            const ViewRow& row = Row(c.rest);
            expected.position = row.position;
            expected.rotation = engine::EulerToRotation(row.rotation);
            expected.fieldOfView = row.fieldOfView;
        }
        ExpectPose(expected, std::string("resting view ") + Row(c.rest).name);
        EXPECT_EQ(movement.currentCameraView, View::REAR);
    }
}

TEST_F(CameraMovementTest, WithoutACameraComponentMovesStillTurnAndPlaceTheObject) {
    engine::LogCapture log;
    engine::SceneObject& bare = scene.CreateObject("Bare");
    auto& bareMovement = bare.AddComponent<CameraMovement>();
    // TOP is one of the resting views that snap, so Initialize must set the position even though
    // it finds no Camera and logs that.
    bareMovement.startPosition = View::TOP;
    bareMovement.Initialize();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Bare no Camera attached"});
    EXPECT_EQ(bare.GetTransform().Position(), Row(View::TOP).position);

    Frames(1);
    bareMovement.StartNewCameraMovementFromWithinCoroutine(View::ABOVE, false);
    // 400 frames are about 6.7 seconds, enough for the whole move.
    Frames(400);
    EXPECT_LT(glm::length(bare.GetTransform().Position() - Row(View::ABOVE).position), 1e-3f);
}

class DelayedRequestTest : public CameraMovementTest {
protected:
    void SetUp() override {
        movement.Initialize();
        Frames(1);
    }

    void Delayed(View view, float delay, bool back = false) {
        // The request runs as a sequence of the movement component itself, so it is included in
        // LiveSequenceCount and is cancelled when another request takes effect.
        movement.StartSequence(movement.StopAndStartCameraMovementWithDelay(view, delay, back));
    }
};

TEST_F(DelayedRequestTest, ADelayOfZeroTakesEffectInsideTheStartingCall) {
    Delayed(View::REAR, 0.0f);
    EXPECT_EQ(movement.currentCameraView, View::REAR);
    EXPECT_NE(cameraObject.GetTransform().Position(), Pose{}.position) << "first step ran";
}

TEST_F(DelayedRequestTest, TheFirstRequestToFireCancelsTheOthersWaiting) {
    Delayed(View::REAR, 1.0f);
    // FRONT would fire at 2 seconds, but REAR takes effect at 1 second and cancels it. The check
    // at 3.1 seconds is late enough to show FRONT never came, while REAR's six-second move is
    // still live.
    Delayed(View::FRONT, 2.0f);
    Frames(54); // 0.9 s
    EXPECT_EQ(movement.currentCameraView, View::STARTPOSITION);
    Frames(12); // 1.1 s
    EXPECT_EQ(movement.currentCameraView, View::REAR);
    Frames(120); // 3.1 s
    EXPECT_EQ(movement.currentCameraView, View::REAR);
    EXPECT_EQ(movement.LiveSequenceCount(), 1) << "only the REAR move is left";
}

TEST_F(DelayedRequestTest, AnImmediateRequestCancelsARequestStillWaiting) {
    Delayed(View::REAR, 1.0f);
    movement.StartNewCameraMovementFromWithinCoroutine(View::FRONT, false);
    // Two seconds, well past the moment the waiting REAR request would have fired.
    Frames(120);
    EXPECT_EQ(movement.currentCameraView, View::FRONT);
}

TEST_F(DelayedRequestTest, CreatingADelayedRequestCancelsNothing) {
    movement.StartNewCameraMovementFromWithinCoroutine(View::REAR, false);
    Pose expected;
    expected.StepToward(Row(View::REAR), kFrame);
    Delayed(View::FRONT, 0.5f);
    // 20 frames are a third of a second, so FRONT's half-second delay is still running. The two
    // live sequences are the REAR move and that waiting request.
    for (int i = 0; i < 20; ++i) {
        scene.Tick(kFrame);
        expected.StepToward(Row(View::REAR), kFrame);
    }
    ExpectPose(expected, "REAR goes on while FRONT waits");
    EXPECT_EQ(movement.LiveSequenceCount(), 2);
}

TEST_F(DelayedRequestTest, AScoreViewGlidesBackToTheRestingViewALittleOverTwoSecondsLater) {
    movement.startPosition = View::TOP;
    Delayed(View::SCOREBLUE, 0.0f, true);
    Pose expected;
    expected.StepToward(Row(View::SCOREBLUE), kFrame);
    // Counts the step already made inside the starting call, so the return is expected in the
    // first frame where this sum passes 2 seconds.
    float sinceStart = kFrame;
    bool returned = false;
    while (scene.GetTime().time < 3.0) {
        scene.Tick(kFrame);
        sinceStart += kFrame;
        if (!returned && sinceStart > 2.0f) {
            // The return's first step runs, then the score view's last one, in that frame.
            returned = true;
            // The order matters because both steps change the same pose and velocities; swapping
            // them would give a different result. From the next frame on, only the resting view is
            // stepped.
            expected.StepToward(Row(View::TOP), kFrame);
            expected.StepToward(Row(View::SCOREBLUE), kFrame);
            EXPECT_EQ(movement.currentCameraView, View::TOP);
            EXPECT_GT(scene.GetTime().time, 2.0);
            EXPECT_LT(scene.GetTime().time, 2.05);
        } else {
            expected.StepToward(Row(returned ? View::TOP : View::SCOREBLUE), kFrame);
            EXPECT_EQ(movement.currentCameraView, returned ? View::TOP : View::SCOREBLUE);
        }
    }
    ExpectPose(expected, "a second after the return");
    // Long enough for the return's own six seconds to run out, and for a second return to show
    // itself if there were one.
    Frames(400);
    EXPECT_EQ(movement.currentCameraView, View::TOP) << "the return itself does not return";
    EXPECT_EQ(movement.LiveSequenceCount(), 0);
}

TEST_F(DelayedRequestTest, TheReturnHeadsForTheRestingViewOfTheMomentItFires) {
    movement.startPosition = View::TOP;
    Delayed(View::SCORERED, 0.0f, true);
    Frames(60);
    // Changed one second in, before the return fires at about two seconds. The return must read
    // startPosition when it fires, not when the score view was requested.
    movement.startPosition = View::ABOVE;
    Frames(90);
    EXPECT_EQ(movement.currentCameraView, View::ABOVE);
}

// The camera with play's requests held as the shipped table holds them.
class HeldViewTest : public DelayedRequestTest {
protected:
    void SetUp() override {
        DelayedRequestTest::SetUp();
        movement.startPosition = View::TOP;
        movement.minimumViewHoldTime = 1.5f;
        movement.restingViewHoldTime = 10.0f;
    }
};

// Play's requests within a view's hold are dropped, not kept for later; a view asked for
// with a glide back holds until it glides back; the resting view holds longest.
TEST_F(HeldViewTest, PlayCannotReplaceAViewBeforeItHasHeld) {
    struct Step {
        float at; // seconds since the first request
        View asked;
        bool back;
        View shown; // the view right after the request
    };
    const Step steps[] = {
        {0.0f, View::REARREAR, false, View::REARREAR}, // nothing held yet
        {1.0f, View::TOP, false, View::REARREAR},      // within 1.5 s: dropped
        {1.6f, View::ABOVE, true, View::ABOVE},        // held long enough
        {3.4f, View::REARREAR, false, View::ABOVE},    // ABOVE holds until its glide back
        {3.7f, View::REARREAR, false, View::TOP},      // glided back at 3.6 s, to rest
        {13.5f, View::REARREAR, false, View::TOP},     // the resting view holds 10 s
        {13.7f, View::REARREAR, false, View::REARREAR},
    };
    float now = 0.0f;
    for (const Step& step : steps) {
        // The cast truncates, so half a frame is added to round to the nearest count: 0.6 s may
        // come out as 35.99 frames and must still give 36.
        Frames(static_cast<int>((step.at - now) / kFrame + 0.5f));
        now = step.at;
        Delayed(step.asked, 0.0f, step.back);
        EXPECT_EQ(movement.currentCameraView, step.shown) << "at " << step.at;
    }
    // Four more seconds, in which a request that had been stored instead of dropped would appear.
    Frames(240);
    EXPECT_EQ(movement.currentCameraView, View::REARREAR) << "a dropped request stays dropped";
}

TEST_F(HeldViewTest, GoalsAndThePlayersOwnRequestsAreNeverHeld) {
    Delayed(View::REARREAR, 0.0f);
    // Asked for in the same instant as REARREAR, well inside the 1.5 second hold, yet a score view
    // takes effect at once. The direct call below then replaces it before its glide back is due.
    Delayed(View::SCOREBLUE, 0.0f, true);
    EXPECT_EQ(movement.currentCameraView, View::SCOREBLUE);
    movement.StartNewCameraMovementFromWithinCoroutine(View::ABOVE, false);
    EXPECT_EQ(movement.currentCameraView, View::ABOVE);
}

// The glide back would cancel a goal's request still counting its delay: it waits for it,
// and while it counts, play asks for nothing.
TEST_F(HeldViewTest, AGoalsViewOnItsWayIsNotCancelled) {
    Delayed(View::ABOVE, 0.0f, true);
    Frames(100); // 1.67 s: the glide back is due at 2 s
    // Due at about 2.17 seconds, just after the glide back. If the glide back went ahead at 2
    // seconds, it would cancel this request and SCORERED would never appear.
    Delayed(View::SCORERED, 0.5f, true);
    Frames(20); // 2.0 s
    Delayed(View::REARREAR, 0.0f);
    EXPECT_EQ(movement.currentCameraView, View::ABOVE);
    Frames(20); // 2.3 s
    EXPECT_EQ(movement.currentCameraView, View::SCORERED);
}

// While the ball lies before the blue goal the top views are refused and others are not.
TEST_F(HeldViewTest, TheRestrictionAreaKeepsTheTopViewsAway) {
    Delayed(View::REARREAR, 0.0f);
    // Two seconds outlast the 1.5 second hold, so the refusals below can come only from the flag
    // and not from the hold. The same wait is repeated after ABOVE.
    Frames(120);
    movement.movementToTopViewObstucted = true;
    for (const View top : {View::TOP, View::STARTPOSITION}) {
        Delayed(top, 0.0f);
        EXPECT_EQ(movement.currentCameraView, View::REARREAR);
    }
    Delayed(View::ABOVE, 0.0f);
    EXPECT_EQ(movement.currentCameraView, View::ABOVE);
    Frames(120);
    movement.movementToTopViewObstucted = false;
    Delayed(View::TOP, 0.0f);
    EXPECT_EQ(movement.currentCameraView, View::TOP);
}

class SlideTest : public CameraMovementTest {
protected:
    void SetUp() override {
        movement.Initialize();
        // Moves the camera off the centre line, so that the first slide step visibly brings x back
        // to 0.
        cameraObject.GetTransform().SetPosition({0.3f, 1.9f, -0.46f});
        Frames(1);
    }

    // Run by the table's component and not by the movement, so requests that cancel the movement's
    // own sequences leave the slide alone.
    void StartSlide() { owner.StartSequence(movement.SlideCameraSideways()); }

    engine::SceneObject& table = scene.CreateObject("Table");
    SlideOwner& owner = table.AddComponent<SlideOwner>();
};

TEST_F(SlideTest, FollowsTheFingerFromTheCentreLineAndGlidesToTopWhenItLifts) {
    SetTouch({500, 1000}, engine::TouchPhase::Began);
    StartSlide();
    EXPECT_FLOAT_EQ(cameraObject.GetTransform().Position().x, 0.0f);

    SetTouch({600, 1000});
    Frames(1);
    const glm::vec3 sliding = cameraObject.GetTransform().Position();
    // The finger moved 100 pixels to the right and the camera 0.2 to the left, which is 0.002 per
    // pixel in the opposite direction. Height and depth stay as they were.
    EXPECT_FLOAT_EQ(sliding.x, -0.2f);
    EXPECT_FLOAT_EQ(sliding.y, 1.9f);
    EXPECT_FLOAT_EQ(sliding.z, -0.46f);
    EXPECT_EQ(movement.currentCameraView, View::STARTPOSITION);

    ClearTouches();
    Frames(1);
    EXPECT_EQ(movement.currentCameraView, View::TOP);
    EXPECT_EQ(owner.LiveSequenceCount(), 0);
    Frames(400);
    EXPECT_LT(glm::length(cameraObject.GetTransform().Position() - Row(View::TOP).position), 1e-3f);
}

TEST_F(SlideTest, EndsWhenTheFingerReachesTheBandsLowerEdge) {
    SetTouch({500, 1000}, engine::TouchPhase::Began);
    StartSlide();
    // One pixel inside the band, whose edge at 972 is itself outside. The move of 100 pixels to
    // the left gives x = +0.2.
    SetTouch({400, 973});
    Frames(1);
    EXPECT_FLOAT_EQ(cameraObject.GetTransform().Position().x, 0.2f);
    EXPECT_EQ(owner.LiveSequenceCount(), 1);

    SetTouch({400, 972}); // 1080 - 1080 / 10 is outside the band
    Frames(1);
    EXPECT_EQ(owner.LiveSequenceCount(), 0);
    EXPECT_EQ(movement.currentCameraView, View::TOP);
}

TEST_F(SlideTest, CameraRequestsDoNotStopASlide) {
    SetTouch({500, 1000}, engine::TouchPhase::Began);
    StartSlide();
    // This cancels sequences of the movement component, while the slide belongs to the owner and
    // has to survive.
    movement.StartNewCameraMovementFromWithinCoroutine(View::TOP, false);
    SetTouch({550, 1000});
    Frames(1);
    EXPECT_EQ(owner.LiveSequenceCount(), 1);
}

TEST_F(SlideTest, OutsideTheStartAndTopViewsASlideDoesNothing) {
    for (const View view : {View::ABOVE, View::SCOREBLUE, View::SCORERED, View::ABOVE_RED_SCORE,
                            View::ABOVE_BLUE_SCORE, View::REAR}) {
        // Sets the field directly, with no move started, so a live sequence on the movement
        // afterwards could only come from the slide asking for a view.
        movement.currentCameraView = view;
        const glm::vec3 before = cameraObject.GetTransform().Position();
        SetTouch({500, 1000}, engine::TouchPhase::Began);
        StartSlide();
        SetTouch({700, 1000});
        Frames(1);
        EXPECT_EQ(cameraObject.GetTransform().Position(), before) << static_cast<int>(view);
        EXPECT_EQ(movement.currentCameraView, view);
        EXPECT_EQ(movement.LiveSequenceCount(), 0) << "no view requested";
        EXPECT_EQ(owner.LiveSequenceCount(), 0);
    }
}

// The slide checks for a finger in its first step, inside the starting call, so it ends and asks
// for TOP without waiting for a tick.
TEST_F(SlideTest, ASlideStartedWithNoFingerDownGoesStraightToTop) {
    ClearTouches();
    StartSlide();
    EXPECT_EQ(movement.currentCameraView, View::TOP);
    EXPECT_EQ(owner.LiveSequenceCount(), 0);
}

} // namespace
} // namespace game
