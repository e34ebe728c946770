#include "ai_fixture.h"
#include "engine/math/smooth_damp.h"
#include "game/play/ball_script.h"

namespace game::testing {
namespace {

using B = AiRod::DefenseBehaviour;

// The opponent midfield at x = 0.3 with its one figure at z = 0.12 (so its wall limit is
// 0.215), defending on a ball history that the test writes; the goal centre at x = 0.6.
class DefenceTest : public AiTest {
protected:
    void SetUp() override {
        AiTest::SetUp();
        ChildNamed(Table(), "OppMidfield")["position"] = {0.3, 0.909, 0};
        ChildNamed(ChildNamed(Table(), "OppMidfield"), "Man")["position"] = {0, 0, 0.12};
        AiRodFields()["reactionSpeed"] = 0; // the oldest entry: untouched by this frame
        AiRodFields()["nervousSpeed"] = 0.3;
        AiRodFields()["nervousGapReduction"] = 0.0015;
        ASSERT_NO_FATAL_FAILURE(Start());
        BallAt({0.0f, 0.87f, 0.0f});
    }
    void History(glm::vec3 position) {
        auto& history = Get<BallScript>("Table/Ball").formerBallPos;
        std::fill(history.begin(), history.end(), position);
    }
    // Frames on an unchanging history.
    void Hold(glm::vec3 position, int frames) {
        for (int i = 0; i < frames; ++i) {
            History(position);
            Frame();
        }
    }
    float Target() { return State("hypoTfPos")[2].get<float>(); }
    float Offset() { return State("nervousZoffset").get<float>(); }
    float Direction() { return State("movementDirection").get<float>(); }
};

// The goal-ball line at x = 0.3 through H = (0, y, 0.1) and the goal at x = 0.6 crosses
// z = 0.05; the figure's start at 0.12 sends the rod to -0.07. On the goal's own x the
// line is undefined and the last crossing stays.
TEST_F(DefenceTest, TheRodPutsItsFigureOnTheGoalBallLine) {
    Ai().myDefenseBehaviour = B::Calmly;
    History({0.0f, 0.87f, 0.1f});
    Frame();
    EXPECT_FLOAT_EQ(State("inRayPositionForDefendingGuy_Z").get<float>(), 0.05f);
    EXPECT_FLOAT_EQ(Target(), -0.07f);
    EXPECT_LT(RodPosition().z, 0.0f); // on its way

    Hold({0.6f, 0.87f, 0.3f}, 60);
    EXPECT_FLOAT_EQ(State("inRayPositionForDefendingGuy_Z").get<float>(), 0.05f);
    EXPECT_FLOAT_EQ(Target(), -0.07f);
    EXPECT_NEAR(RodPosition().z, -0.07f, 1e-4f);
}

// Beyond the wall limit the target is exactly the limit, on either side.
TEST_F(DefenceTest, TheTargetStopsAtTheWallLimit) {
    Ai().myDefenseBehaviour = B::Calmly;
    History({0.0f, 0.87f, 0.34f}); // line 0.17, target 0.05: inside
    Frame();
    EXPECT_FLOAT_EQ(Target(), 0.05f);
    History({0.2f, 0.87f, 1.2f}); // line 0.9
    Frame();
    EXPECT_FLOAT_EQ(Target(), 0.215f);
    Hold({0.2f, 0.87f, -1.2f}, 60);
    EXPECT_FLOAT_EQ(Target(), -0.215f);
    EXPECT_NEAR(RodPosition().z, -0.215f, 1e-4f);
}

// With G = 0.0015 and 0.3 units/s one frame's step (0.005) overruns the band: the
// target gets the whole step, the offset stops at the band's edge and turns.
TEST_F(DefenceTest, TheNervousJitterTurnsAtTheBandsEdge) {
    Ai().myDefenseBehaviour = B::Nervously;
    History({0.0f, 0.87f, 0.1f});
    Frame();
    EXPECT_FLOAT_EQ(Target(), -0.07f + 0.005f);
    EXPECT_FLOAT_EQ(Offset(), 0.0015f);
    EXPECT_EQ(Direction(), -1.0f);
    Frame();
    EXPECT_FLOAT_EQ(Target(), -0.07f + 0.0015f - 0.005f);
    EXPECT_FLOAT_EQ(Offset(), -0.0015f);
    EXPECT_EQ(Direction(), 1.0f);
}

// A slower jitter sweeps the whole band between turns: at 0.03 units/s a frame moves
// it 0.0005, so it turns about every seventh frame, at each edge in turn.
TEST_F(DefenceTest, ASlowNervousJitterSweepsTheWholeBandBetweenTurns) {
    Ai().myDefenseBehaviour = B::Nervously;
    Ai().nervousSpeed = 0.03f;
    float lowest = 1.0f;
    float highest = -1.0f;
    int turns = 0;
    float direction = Direction();
    for (int frame = 0; frame < 40; ++frame) {
        Hold({0.0f, 0.87f, 0.1f}, 1);
        lowest = std::min(lowest, Offset());
        highest = std::max(highest, Offset());
        turns += Direction() != direction;
        direction = Direction();
    }
    EXPECT_FLOAT_EQ(lowest, -0.0015f);
    EXPECT_FLOAT_EQ(highest, 0.0015f);
    EXPECT_GE(turns, 5);
    EXPECT_LE(turns, 7);
}

// At a wall the jitter restarts from the end that points away from it.
TEST_F(DefenceTest, TheNervousJitterRestartsAwayFromAWall) {
    Ai().myDefenseBehaviour = B::Nervously;
    History({0.2f, 0.87f, 1.2f});
    Frame();
    EXPECT_FLOAT_EQ(Target(), 0.215f);
    EXPECT_FLOAT_EQ(Offset(), -0.0015f);
    EXPECT_EQ(Direction(), -1.0f);
    History({0.2f, 0.87f, -1.2f});
    Frame();
    EXPECT_FLOAT_EQ(Target(), -0.215f);
    EXPECT_FLOAT_EQ(Offset(), 0.0015f);
    EXPECT_EQ(Direction(), 1.0f);
}

// The rod moves by one smooth-damp step of smoothTime toward its target each frame.
TEST_F(DefenceTest, TheRodSmoothDampsWithItsSmoothTime) {
    Ai().myDefenseBehaviour = B::Calmly;
    glm::vec3 expected = RodPosition();
    glm::vec3 velocity{0.0f};
    for (int frame = 0; frame < 10; ++frame) {
        History({0.0f, 0.87f, 0.1f});
        Frame();
        expected =
            engine::SmoothDamp(expected, {0.3f, 0.909f, -0.07f}, velocity, 0.1f, 80.0f, kFrame);
        EXPECT_NEAR(RodPosition().z, expected.z, 1e-6f) << frame;
    }
}

// reactionSpeed is the index read in the ball's history: with entry k at z = 0.01 k
// the line value is half the entry's z. Each frame's physics steps shift the history
// before the rod reads it.
TEST_F(DefenceTest, TheRodReadsTheHistoryEntryReactionSpeed) {
    Ai().myDefenseBehaviour = B::Calmly;
    for (int index : {0, 17, 40}) {
        Ai().reactionSpeed = index;
        auto& history = Get<BallScript>("Table/Ball").formerBallPos;
        for (int k = 0; k < BallScript::kHistoryLength; ++k) {
            history[k] = {0.0f, 0.87f, 0.01f * k};
        }
        const auto stepsBefore = scene->GetTime().physicsStepCount;
        Frame();
        const auto shift = static_cast<int>(scene->GetTime().physicsStepCount - stepsBefore);
        EXPECT_FLOAT_EQ(State("inRayPositionForDefendingGuy_Z").get<float>(),
                        0.5f * 0.01f * static_cast<float>(index + shift))
            << index;
    }
}

TEST_F(DefenceTest, AnIdleRodStaysWhereItIs) {
    History({0.0f, 0.87f, 0.3f});
    Seconds(0.5f);
    EXPECT_EQ(RodPosition(), glm::vec3(0.3f, 0.909f, 0.0f));
}

// A figure's distance to the ball is taken at its starting x and y and halfway between
// its starting z and its current z.
TEST_F(GameTest, AFiguresDistanceIsTakenHalfwayToItsStart) {
    engine::Json file = ReadSceneFile(kFixtures + "small_table.json");
    ChildNamed(ChildNamed(file["objects"][0], "OppMidfield"), "Man")["position"] = {0, 0, 0.1};
    ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
    Frame();
    engine::Rigidbody& ball = Get<engine::Rigidbody>("Table/Ball");
    ball.SetKinematic(true);
    const glm::vec3 ballAt{0.2f, 0.87f, 0.05f};
    ball.SetPosition(ballAt);
    AiRod& ai = Get<AiRod>("Table/OppMidfield");
    ai.myDefenseBehaviour = B::Calmly;
    engine::Transform& rod = Object("Table/OppMidfield").GetTransform();
    const glm::vec3 start = Object("Table/OppMidfield/Man").GetTransform().Position();
    rod.SetPosition(rod.Position() + glm::vec3(0, 0, 0.1f)); // the figure now at z 0.2
    Frame();
    const glm::vec3 halfway{start.x, start.y, start.z + 0.05f};
    EXPECT_FLOAT_EQ(Dumped("Table/OppMidfield", "AiRod", "distancesToBall")[0].get<float>(),
                    glm::distance(halfway, ballAt));
}

// The figure nearest the ball defends; of two at the same distance the first.
TEST_F(GameTest, TheFigureNearestTheBallDefends) {
    engine::Json file = ReadSceneFile(kFixtures + "small_table.json");
    engine::Json& rod = ChildNamed(file["objects"][0], "OppMidfield");
    ChildNamed(rod, "Man")["position"] = {0, 0, -0.1};
    engine::Json second = ChildNamed(rod, "Man");
    second["name"] = "Man2";
    second["position"] = {0, 0, 0.1};
    rod["children"].push_back(second);
    ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
    Frame();
    Get<engine::Rigidbody>("Table/Ball").SetKinematic(true);
    AiRod& ai = Get<AiRod>("Table/OppMidfield");
    ai.myDefenseBehaviour = B::Calmly;
    for (const auto& [ballZ, index] : {std::pair{0.0f, 0}, {0.08f, 1}, {-0.08f, 0}}) {
        Get<engine::Rigidbody>("Table/Ball").SetPosition({0.075f, 0.87f, ballZ});
        Frame();
        EXPECT_EQ(Dumped("Table/OppMidfield", "AiRod", "closestAiManIndex"), index) << ballZ;
    }
}

} // namespace
} // namespace game::testing
