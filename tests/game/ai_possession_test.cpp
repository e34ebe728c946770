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

} // namespace
} // namespace game::testing
