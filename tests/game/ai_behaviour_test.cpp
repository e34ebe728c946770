#include <array>

#include "ai_fixture.h"
#include "game/ai/ai_umgreifer.h"
#include "game/ai/stop_nervous_behaviour_of_middle.h"
#include "game/camera/camera_movement.h"

namespace game::testing {
namespace {

using B = AiRod::DefenseBehaviour;
const std::array<std::string, 4> kRods = {"OppStriker", "OppMidfield", "OppDefense",
                                          "OppGoalkeeper"};

// All four opponent rods, each with umgreifZeit 0.5 s.
class BehaviourTest : public AiTest {
protected:
    void SetUp() override {
        AiTest::SetUp();
        AddOpponentRod("OppStriker", -0.225f);
        AddOpponentRod("OppDefense", 0.375f);
        AddOpponentRod("OppGoalkeeper", 0.525f);
        AddOpponentRod("OppSweeper", 0.45f);
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void ReportToAll(const std::string& name) {
        for (const std::string& rod : kRods) {
            Ai(rod).UpdateBehaviour(name);
        }
        Ai("OppSweeper").UpdateBehaviour(name);
    }
    std::array<B, 4> Modes() {
        std::array<B, 4> modes{};
        for (std::size_t i = 0; i < kRods.size(); ++i) {
            modes[i] = Ai(kRods[i]).myDefenseBehaviour;
        }
        return modes;
    }
    void SetAll(B mode) {
        for (const std::string& rod : kRods) {
            Ai(rod).myDefenseBehaviour = mode;
        }
    }
};

struct ModeCase {
    const char* trigger;
    std::array<B, 4> modes; // striker, midfield, defence, goalkeeper
};

class ModeTableTest : public BehaviourTest, public ::testing::WithParamInterface<ModeCase> {};

// Each report sets all four rods from the rod's name after umgreifZeit; names outside
// the table, and rods with other names, keep their modes. Every rod starts Nervously
// so that a change to None shows.
TEST_P(ModeTableTest, AReportSetsEveryRodsModeAfterTheDelay) {
    const ModeCase& c = GetParam();
    SetAll(B::Nervously);
    Ai("OppSweeper").myDefenseBehaviour = B::Calmly;
    ReportToAll(c.trigger);
    Seconds(0.45f);
    if (std::string(c.trigger) != "ScoreUpPlane") {
        EXPECT_EQ(Modes(),
                  (std::array<B, 4>{B::Nervously, B::Nervously, B::Nervously, B::Nervously}));
    }
    Seconds(0.1f);
    EXPECT_EQ(Modes(), c.modes);
    EXPECT_EQ(Ai("OppSweeper").myDefenseBehaviour, B::Calmly);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, ModeTableTest,
    ::testing::Values(ModeCase{"ScoreUpPlane", {B::None, B::None, B::None, B::None}},
                      ModeCase{"GoalkeeperMan", {B::Calmly, B::None, B::None, B::None}},
                      ModeCase{"DefenseMan2", {B::Calmly, B::None, B::None, B::None}},
                      ModeCase{"MidfieldMan1", {B::None, B::Nervously, B::None, B::None}},
                      ModeCase{"MidfieldMan5", {B::None, B::Nervously, B::None, B::None}},
                      ModeCase{"StrikerMan3", {B::None, B::None, B::Calmly, B::Calmly}},
                      ModeCase{"OppMidfieldMan3",
                               {B::Nervously, B::Nervously, B::Nervously, B::Nervously}}),
    [](const auto& info) { return std::string(info.param.trigger); });

// Two reports in a row count once; a different name in between makes it count again.
// Changes still waiting apply in turn.
TEST_F(BehaviourTest, RepeatedReportsCountOnceAndWaitingChangesApplyInTurn) {
    AiRod& midfield = Ai("OppMidfield");
    midfield.UpdateBehaviour("MidfieldMan2");
    midfield.UpdateBehaviour("MidfieldMan2");
    EXPECT_EQ(midfield.LiveSequenceCount(), 1);

    ReportToAll("MidfieldMan2");
    Seconds(0.25f);
    ReportToAll("StrikerMan1");
    Seconds(0.3f); // the first change is due
    EXPECT_EQ(Modes(), (std::array<B, 4>{B::None, B::Nervously, B::None, B::None}));
    Seconds(0.25f);
    EXPECT_EQ(Modes(), (std::array<B, 4>{B::None, B::None, B::Calmly, B::Calmly}));

    midfield.UpdateBehaviour("MidfieldMan2");
    EXPECT_EQ(midfield.LiveSequenceCount(), 1);
}

// A goal drops the change still waiting and rests every rod at once.
TEST_F(BehaviourTest, AGoalCancelsAWaitingChange) {
    SetAll(B::Calmly);
    ReportToAll("MidfieldMan2");
    Seconds(0.2f);
    ReportToAll("ScoreUpPlane");
    EXPECT_EQ(Modes(), (std::array<B, 4>{B::None, B::None, B::None, B::None}));
    Seconds(1.0f);
    EXPECT_EQ(Modes(), (std::array<B, 4>{B::None, B::None, B::None, B::None}));
    EXPECT_EQ(Ai("OppMidfield").LiveSequenceCount(), 0);
}

TEST_F(BehaviourTest, ATwoPlayerRodIgnoresReports) {
    Ai("OppMidfield").singlePlayerMode = false;
    Ai("OppMidfield").UpdateBehaviour("MidfieldMan2");
    Seconds(1.0f);
    EXPECT_EQ(Ai("OppMidfield").myDefenseBehaviour, B::None);
}

// The table's triggers: a ball entering a figure, an AI_Umgreifer zone or the
// StopNervousBehaviourOfMiddle zone reports to the opponent rods.
class TriggerTest : public AiTest {
protected:
    void SetUp() override {
        AiTest::SetUp();
        AddOpponentRod("OppStriker", -0.225f);
        Table()["children"].push_back(
            {{"name", "Zone"},
             {"position", {-0.3, 0.85, 0.2}},
             {"components",
              {{{"type", "BoxCollider"},
                {"fields", {{"isTrigger", true}, {"size", {0.05, 0.05, 0.05}}}}},
               {{"type", "AI_Umgreifer"},
                {"fields", {{"iPretendToBe", "DefenseMan1"}, {"targetCameraView", "REAR"}}}}}}});
        Table()["children"].push_back(
            {{"name", "CalmZone"},
             {"position", {0.3, 0.85, -0.2}},
             {"components",
              {{{"type", "BoxCollider"},
                {"fields", {{"isTrigger", true}, {"size", {0.05, 0.05, 0.05}}}}},
               {{"type", "StopNervousBehaviourOfMiddle"},
                {"fields", {{"middleAiRod", "Table/OppMidfield"}}}}}}});
    }
    // Moves the ball into the point from 0.1 units against the direction (from above for
    // none), so the trigger sees it enter moving that way.
    void BallThrough(glm::vec3 point, glm::vec3 direction) {
        BallAt(point + (direction == glm::vec3(0.0f) ? glm::vec3(0, 0.3f, 0) : -0.1f * direction));
        Frame();
        BallAt(point);
        Body().SetKinematic(false);
        Body().SetVelocity(direction * 0.1f);
        Frame();
        Body().SetKinematic(true);
    }
    CameraMovement& Camera() { return Get<CameraMovement>("Table/Main Camera"); }
};

TEST_F(TriggerTest, AZoneReportsItsNameAndAsksForItsViewOnlyTowardRed) {
    ASSERT_NO_FATAL_FAILURE(Start());
    BallThrough({-0.3f, 0.85f, 0.2f}, {-1, 0, 0});
    Seconds(0.6f);
    EXPECT_EQ(Ai("OppStriker").myDefenseBehaviour, B::Calmly); // as if DefenseMan1
    EXPECT_EQ(Camera().currentCameraView, CameraMovement::CameraView::STARTPOSITION);

    BallThrough({-0.3f, 0.85f, 0.2f}, {1, 0, 0});
    EXPECT_EQ(Camera().currentCameraView, CameraMovement::CameraView::REAR);
}

TEST_F(TriggerTest, AFigureReportsItsOwnName) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The blue midfield's figure "Man" at z = 0.1.
    BallThrough({-0.075f, 0.87f, 0.1f}, {0, 0, 0});
    EXPECT_EQ(Ai("OppStriker").LiveSequenceCount(), 1);
    Ai("OppStriker").UpdateBehaviour("Man"); // the same name again: no effect
    EXPECT_EQ(Ai("OppStriker").LiveSequenceCount(), 1);
    Ai("OppStriker").UpdateBehaviour("StrikerMan1");
    EXPECT_EQ(Ai("OppStriker").LiveSequenceCount(), 2);
}

TEST_F(TriggerTest, TheCalmZoneRestsOnlyTheMidfield) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Ai("OppMidfield").myDefenseBehaviour = B::Nervously;
    Ai("OppStriker").myDefenseBehaviour = B::Calmly;
    BallThrough({0.3f, 0.85f, -0.2f}, {0, 0, 0});
    Seconds(0.6f);
    EXPECT_EQ(Ai("OppMidfield").myDefenseBehaviour, B::None);
    EXPECT_EQ(Ai("OppStriker").myDefenseBehaviour, B::Calmly);
}

TEST_F(TriggerTest, OnATwoPlayerTableTheTriggersReportNothing) {
    for (const char* name : {"Zone"}) {
        for (engine::Json& component : ChildNamed(Table(), name)["components"]) {
            if (component["type"] == "AI_Umgreifer") {
                component["fields"]["isSingleplayer"] = false;
            }
        }
    }
    ASSERT_NO_FATAL_FAILURE(Start());
    BallThrough({-0.3f, 0.85f, 0.2f}, {1, 0, 0});
    EXPECT_EQ(Ai("OppStriker").LiveSequenceCount(), 0);
}

} // namespace
} // namespace game::testing
