#include <map>

#include <glm/geometric.hpp>

#include "ai_fixture.h"

namespace game::testing {
namespace {

constexpr float kBallMass = 0.026f;
const glm::vec3 kBallOnFigure{0.075f, 0.8425f, 0.1f}; // under the opponent figure

glm::vec3 Vec(const engine::Json& json) {
    return {json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
}

// The opponent midfield holds or is told it holds the ball; shot targets and blockers
// are plain objects a test adds.
class PossessionTest : public AiTest {
protected:
    void SetUp() override {
        AiTest::SetUp();
        AiRodFields()["targetObject"] = engine::Json::array();
        AiRodFields()["secToAlternativeTarget"] = 100;
    }
    void AddTarget(const std::string& name, glm::vec3 position) {
        Table()["children"].push_back(
            {{"name", name}, {"position", {position.x, position.y, position.z}}});
        AiRodFields()["targetObject"].push_back("Table/" + name);
    }
    // A layer-8 box around the point that blocks free-line tests.
    void AddBlocker(const std::string& name, glm::vec3 position) {
        Table()["children"].push_back(
            {{"name", name},
             {"layer", 8},
             {"position", {position.x, position.y, position.z}},
             {"components",
              {{{"type", "BoxCollider"},
                {"fields", {{"isTrigger", true}, {"size", {0.02, 0.02, 0.02}}}}}}}});
    }
    // Tells the rod it holds the ball and runs frames until it has shot: the catch
    // frame, the end of the post-catch wait, aiming, release.
    void Possess(int frames) {
        Ai().ballCatched = true;
        Frames(frames);
    }
};

// Of the targets nearer than the player's goal centre the nearest with a free line
// wins; a layer-8 object within 0.45 units of the ball blocks the line.
TEST_F(PossessionTest, TheNearestFreeTargetBeatsABlockedNearerOne) {
    const glm::vec3 ball = kBallOnFigure;
    AddTarget("Near", ball + glm::vec3(-0.3f, 0, 0));
    AddTarget("Far", ball + glm::vec3(0, 0, -0.4f));
    AddBlocker("Blocker", ball + glm::vec3(-0.15f, 0, 0));
    AiRodFields()["lookStupidlyAtTargetTime"] = 100;
    ASSERT_NO_FATAL_FAILURE(Start());
    BallAt({ball.x, 0.87f, ball.z});
    Possess(4);
    EXPECT_EQ(Vec(State("closestTarget")), ball + glm::vec3(0, 0, -0.4f));

    Object("Table/Blocker").SetActive(false);
    Frame();
    EXPECT_EQ(Vec(State("closestTarget")), ball + glm::vec3(-0.3f, 0, 0));
}

// Once the aiming time has run out the rod shoots at a random target, never the last
// one of the list. Without targets it aims at the player's goal centre.
TEST_F(PossessionTest, ARandomShotDrawsAmongAllButTheLastTarget) {
    const char* const names[] = {"T0", "T1", "T2", "T3"};
    for (int i = 0; i < 4; ++i) {
        AddTarget(names[i], {-0.6f, 0.83f, -0.09f + 0.06f * i});
    }
    AiRodFields()["secToAlternativeTarget"] = 0;
    ASSERT_NO_FATAL_FAILURE(Start());
    std::map<float, int> drawn;
    for (int shot = 0; shot < 40; ++shot) {
        Possess(4);
        ++drawn[Vec(State("randomTarget")).z];
    }
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_FLOAT_EQ(drawn.rbegin()->first, 0.03f); // T2, never T3 at 0.09
    int lines = 0;
    for (const engine::LogCapture::Line& line : log.Lines()) {
        lines += line.text == "randomTarget";
    }
    EXPECT_EQ(lines, 40);
}

TEST_F(PossessionTest, WithoutTargetsARandomShotGoesAtThePlayersGoal) {
    AiRodFields()["secToAlternativeTarget"] = 0;
    ASSERT_NO_FATAL_FAILURE(Start());
    BallAt({0.075f, 0.87f, 0.1f});
    Possess(4);
    EXPECT_EQ(Vec(State("randomTarget")), glm::vec3(-0.6f, 0.83f, 0.0f));
    EXPECT_EQ(Vec(State("shootDirection")), glm::vec3(-0.675f, 0.83f - 0.8425f, -0.1f));
}

// A real catch: the rod rocks, waits, aims at the one free target until it has stayed
// the choice for lookStupidlyAtTargetTime, and shoots along it with exactly shootForce;
// the possession's state is cleared and a waiting behaviour change is dropped.
TEST_F(PossessionTest, APossessionEndsInAShotOfShootForceAndAClearedState) {
    const glm::vec3 target{-0.6f, 0.8425f, 0.05f};
    AddTarget("GoalMouth", target);
    AiRodFields()["schussUngenauigkeit"] = 0;
    AiRodFields()["shootForce"] = 0.05;
    AiRodFields()["lookStupidlyAtTargetTime"] = 0.2;
    AiRodFields()["timeOnlyStandingThereAfterBallCatched"] = 0.3;
    AiRodFields()["ballbesitzRodPullSpeed"] = 0.5;
    AiRodFields()["umgreifZeit"] = 10;
    ASSERT_NO_FATAL_FAILURE(Start());
    Ai().UpdateBehaviour("MidfieldMan2");
    BallAt(kBallOnFigure);
    Frame();
    ASSERT_TRUE(Ai().ballCatched);
    Frame();
    EXPECT_NE(RodPosition().z, 0.0f); // rocking with the ball

    const glm::vec3 from = Object("Table/Ball").GetTransform().Position();
    int frames = 0;
    while (Body().IsKinematic() && frames < 120) {
        Frame();
        ++frames;
    }
    ASSERT_FALSE(Body().IsKinematic()) << "no shot";
    EXPECT_GT(frames * kFrame, 0.3f + 0.2f);
    const glm::vec3 velocity = Body().Velocity();
    EXPECT_NEAR(glm::length(velocity), 0.05f / kBallMass, 0.02f);
    const glm::vec3 aim = glm::normalize(target - glm::vec3(from.x, 0.8425f, from.z));
    EXPECT_GT(glm::dot(glm::normalize(velocity), aim), 0.99f);

    EXPECT_FALSE(Ai().ballCatched);
    for (const char* flag : {"hasCatchPosBeenStored", "minimumWaitTimeBeforeShotIsOver",
                             "hasWaitCoroutineStarted", "targetSpotted"}) {
        EXPECT_EQ(State(flag), false) << flag;
    }
    EXPECT_EQ(State("abweichung"), 0.0f);
    EXPECT_EQ(Ai().LiveSequenceCount(), 0);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().text, "OppMidfield no Animator attached");
}

// While waiting with the ball the rod swings to and fro by half of
// ballbesitzRodPullDistance either side of where it caught the ball, turning at each end.
TEST_F(PossessionTest, TheToAndFroSwingsHalfThePullDistanceEitherSide) {
    AiRodFields()["ballbesitzRodPullDistance"] = 0.04;
    AiRodFields()["ballbesitzRodPullSpeed"] = 0.9; // 0.015 a frame
    AiRodFields()["timeOnlyStandingThereAfterBallCatched"] = 100;
    ASSERT_NO_FATAL_FAILURE(Start());
    const float catchZ = RodPosition().z;
    float low = 0.0f;
    float high = 0.0f;
    Ai().ballCatched = true;
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
        low = std::min(low, RodPosition().z - catchZ);
        high = std::max(high, RodPosition().z - catchZ);
    }
    EXPECT_FLOAT_EQ(high, 0.02f);
    EXPECT_FLOAT_EQ(low, -0.02f);
}

// The shot's error is drawn across the table (z) only, and its sign is drawn again at
// every release: aimed straight along -x, shots leave with no y and with some z of
// either sign, at most schussUngenauigkeit of x.
TEST_F(PossessionTest, TheShotErrorActsAcrossTheTableWithASignDrawnEachShot) {
    AddTarget("Straight", {-0.3f, 0.8425f, kBallOnFigure.z});
    AiRodFields()["schussUngenauigkeit"] = 0.2;
    AiRodFields()["lookStupidlyAtTargetTime"] = 0;
    AiRodFields()["timeOnlyStandingThereAfterBallCatched"] = 0;
    ASSERT_NO_FATAL_FAILURE(Start());
    int left = 0;
    int right = 0;
    int negative = 0;
    int positive = 0;
    for (int shot = 0; shot < 30; ++shot) {
        BallAt(kBallOnFigure);
        int frames = 0;
        while (Body().IsKinematic() && frames < 240) {
            Frame();
            ++frames;
        }
        ASSERT_FALSE(Body().IsKinematic()) << "no shot " << shot;
        const glm::vec3 velocity = Body().Velocity();
        ASSERT_LT(velocity.x, 0.0f);
        EXPECT_NEAR(velocity.y / velocity.x, 0.0f, 1e-6f) << shot;
        EXPECT_LE(std::abs(velocity.z / velocity.x), 0.2f + 1e-6f) << shot;
        (velocity.z > 0 ? left : right) += 1;
        (Ai().schussUngenauigkeit > 0 ? positive : negative) += 1;
        Frames(30); // past the re-catch wait
    }
    EXPECT_GT(left, 3);
    EXPECT_GT(right, 3);
    EXPECT_GT(positive, 3) << "the error's sign is drawn again at every release";
    EXPECT_GT(negative, 3) << "the error's sign is drawn again at every release";
}

// An aimed shot leaves checkOutAlternativeCounter as it is: the aiming time of
// successive possessions adds up, and the possession in which it reaches
// secToAlternativeTarget ends with a random shot.
TEST_F(PossessionTest, AimingTimeAddsUpOverPossessionsUntilARandomShot) {
    AddTarget("Free", kBallOnFigure + glm::vec3(-0.3f, 0, 0));
    AiRodFields()["lookStupidlyAtTargetTime"] = 0.05;
    AiRodFields()["secToAlternativeTarget"] = 0.5;
    ASSERT_NO_FATAL_FAILURE(Start());
    BallAt({kBallOnFigure.x, 0.87f, kBallOnFigure.z});
    float before = 0.0f;
    int aimed = 0;
    for (int possession = 0; possession < 20 && !log.Contains("randomTarget"); ++possession) {
        Possess(12);
        const float counter = State("checkOutAlternativeCounter").get<float>();
        if (log.Contains("randomTarget")) {
            EXPECT_EQ(counter, 0.0f);
            break;
        }
        ++aimed;
        EXPECT_GT(counter, before) << possession;
        before = counter;
    }
    EXPECT_TRUE(log.Contains("randomTarget"));
    EXPECT_GE(aimed, 2);
}

// checkOutTargetCounter sums the time the choice stayed the same, across changes of
// the choice: after a change the shot comes as soon as the sum passes the aiming time.
TEST_F(PossessionTest, ATargetChangeKeepsTheSummedAimingTime) {
    const glm::vec3 ball = kBallOnFigure;
    AddTarget("Near", ball + glm::vec3(-0.3f, 0, 0));
    AddTarget("Far", ball + glm::vec3(0, 0, -0.4f));
    AddBlocker("Blocker", ball + glm::vec3(-0.15f, 0, 0));
    AiRodFields()["lookStupidlyAtTargetTime"] = 0.25; // 15 frames
    ASSERT_NO_FATAL_FAILURE(Start());
    Object("Table/Blocker").SetActive(false);
    BallAt({ball.x, 0.87f, ball.z});
    Ai().ballCatched = true;
    Frames(12); // catch, wait, then aiming at Near
    ASSERT_TRUE(Ai().ballCatched);
    const float summed = State("checkOutTargetCounter").get<float>();
    ASSERT_GT(summed, 0.1f);
    Object("Table/Blocker").SetActive(true); // the choice turns to Far
    Frame();
    EXPECT_EQ(State("checkOutTargetCounter").get<float>(), summed);
    int frames = 1;
    while (Ai().ballCatched && frames < 30) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(Vec(State("shootDirection")), ball + glm::vec3(0, 0, -0.4f) - ball);
    // The frame of the change, the frames to pass the rest of the time, one to spare.
    EXPECT_LE(frames, 1 + static_cast<int>((0.25f - summed) / kFrame + 1) + 1);
}

// The shot is chosen in one frame and released in the next.
TEST_F(PossessionTest, TheShotIsReleasedTheFrameAfterItIsChosen) {
    AddTarget("Free", kBallOnFigure + glm::vec3(-0.3f, 0, 0));
    AiRodFields()["lookStupidlyAtTargetTime"] = 0.05;
    ASSERT_NO_FATAL_FAILURE(Start());
    BallAt({kBallOnFigure.x, 0.87f, kBallOnFigure.z});
    Ai().ballCatched = true;
    int frames = 0;
    while (Ai().ballCatched && frames < 60) {
        Frame();
        ++frames;
    }
    ASSERT_FALSE(Ai().ballCatched);
    EXPECT_EQ(State("targetSpotted"), true) << "chosen, not yet released";
    EXPECT_EQ(State("hasWaitCoroutineStarted"), true);
    Frame();
    EXPECT_EQ(State("targetSpotted"), false);
    EXPECT_EQ(State("hasWaitCoroutineStarted"), false);
}

} // namespace
} // namespace game::testing
