/*
 * Checks the timed slide of a score cube: a wait, a move along z at constant speed, then a stop on
 * the target. The fixture places a cube under a shifted parent and runs one frame, in which the
 * cube records its start position. Tests start the slide as a sequence and advance the scene clock
 * to chosen times, comparing the cube's z with distance and speed worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "game/match/score_cube.h"

namespace game {
namespace {

using Direction = ScoreCube::MoveDirection;

constexpr float kFrame = 1.0f / 60.0f;

class ScoreCubeTest : public ::testing::Test {
protected:
    ScoreCubeTest() {
        // The parent's offset of 1 along x makes world and local positions differ, so StartPos
        // shows which of the two was recorded. Both must be set before the tick below, which
        // records it.
        parent.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
        cubeObject.GetTransform().SetParent(&parent.GetTransform(), false);
        cubeObject.GetTransform().SetLocalPosition({0.0f, 0.1f, 0.2f});
        cubeObject.SetTag("LittleBlueCube");
        scene.Tick(kFrame); // start-up call
    }

    // Runs frames until the scene clock reads at least the given time.
    void RunUntil(double seconds) {
        // Stops on the first frame at or past the time, so it can overshoot by up to one frame; a
        // time already reached runs none.
        while (scene.GetTime().time < seconds) {
            scene.Tick(kFrame);
        }
    }

    float Z() const { return cubeObject.GetTransform().Position().z; }

    engine::Scene scene;
    engine::SceneObject& parent = scene.CreateObject("Cubes");
    engine::SceneObject& cubeObject = scene.CreateObject("LittleBlueCube1");
    ScoreCube& cube = cubeObject.AddComponent<ScoreCube>();
};

TEST_F(ScoreCubeTest, StartPosIsTheWorldPositionAtStartUp) {
    EXPECT_EQ(cube.StartPos(), glm::vec3(1.0f, 0.1f, 0.2f));
}

TEST_F(ScoreCubeTest, WaitsThenSlidesAtItsSpeedAndStopsExactlyOnTheTarget) {
    struct Case {
        Direction direction;
        float distance, speed, delay;
        float expectedOffset; // of the end position from the start, along z
    };
    const Case cases[] = {
        {Direction::NEGATIVE_Z, 0.03f, 0.01f, 1.0f, -0.03f}, // the defaults
        {Direction::POSITIVE_Z, 0.05f, 0.02f, 0.5f, 0.05f},
        {static_cast<Direction>(2), 0.03f, 0.01f, 1.0f, 0.0f}, // no such direction
    };
    for (const Case& c : cases) {
        const int direction = static_cast<int>(c.direction);
        // The previous case left the cube on its target, and a slide starts from where the cube
        // stands.
        cubeObject.GetTransform().SetPosition(cube.StartPos());
        cube.moveDirection = c.direction;
        cube.moveDistance = c.distance;
        cube.movementSpeed = c.speed;
        cube.delay = c.delay;
        // The clock runs on from case to case, so the times below count from here.
        const double begin = scene.GetTime().time;
        cube.StartSequence(cube.Move());

        RunUntil(begin + c.delay - 0.05);
        EXPECT_EQ(Z(), 0.2f) << direction << ": still waiting";

        // The defaults take 0.03 / 0.01 = 3 s, so halfway, 1.5 s after the delay, z is about
        // 0.185.
        const float slideTime = c.distance / c.speed;
        RunUntil(begin + c.delay + slideTime / 2);
        // Within a frame's step: the clock lands on a frame, not on the half.
        EXPECT_NEAR(Z(), 0.2f + c.expectedOffset / 2, 1.5f * c.speed * kFrame)
            << direction << ": halfway";

        RunUntil(begin + c.delay + slideTime + 0.1);
        EXPECT_NEAR(Z(), 0.2f + c.expectedOffset, 1e-6f) << direction << ": on the target";
        EXPECT_EQ(cubeObject.GetTransform().Position().x, 1.0f) << direction;
        EXPECT_FLOAT_EQ(cubeObject.GetTransform().Position().y, 0.1f) << direction;
        EXPECT_EQ(cube.LiveSequenceCount(), 0) << direction << ": the slide has ended";
    }
}

TEST_F(ScoreCubeTest, AResetDuringTheSlideSlidesTheWholeWayAgainToTheSameTarget) {
    cube.StartSequence(cube.Move());
    RunUntil(2.5); // halfway through the 3 s slide
    ASSERT_NEAR(Z(), 0.185f, 2e-4f);

    cubeObject.GetTransform().SetPosition(cube.StartPos());
    RunUntil(4.5);
    // The slide moves on from the cube's current place: 2 s at 0.01 take 0.2 to 0.18. Had it
    // followed the time since its start, it would have been over at about 4 s.
    EXPECT_NEAR(Z(), 0.18f, 2e-4f) << "two seconds after the reset, still on its way";
    RunUntil(5.6);
    EXPECT_NEAR(Z(), 0.17f, 1e-6f);
    EXPECT_EQ(cube.LiveSequenceCount(), 0);
}

TEST_F(ScoreCubeTest, ASecondSlideWithoutResetGoesAFurtherDistance) {
    cube.StartSequence(cube.Move());
    RunUntil(4.2);
    ASSERT_EQ(cube.LiveSequenceCount(), 0);
    // The second target is measured from where the first slide ended: 0.2 to 0.17, then 0.14.
    // Putting the cube back to StartPos first is what keeps slides from adding up.
    cube.StartSequence(cube.Move());
    RunUntil(8.4);
    EXPECT_NEAR(Z(), 0.14f, 1e-6f);
}

} // namespace
} // namespace game
