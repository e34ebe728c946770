/*
 * Checks how Difficulty copies a level's tuning blocks into the AiRods. The fixture first extends
 * the table's JSON with three more opponent rods; each test then calls Start, which adds the
 * Difficulty object and loads the scene, so rods and levels have to be in the JSON before that.
 * From there ChangeDifficulty picks a level and the tests read the rods' fields back, at once or
 * after enough time for a re-apply. The last test loads the shipped table instead and goes through
 * its level buttons.
 */
#include "ai_fixture.h"
#include "engine/ui/button.h"
#include "game/ai/difficulty.h"

namespace game::testing {
namespace {

// Four opponent rods and a Difficulty whose level-2 blocks hold values no default has.
class DifficultyTest : public AiTest {
protected:
    void SetUp() override {
        AiTest::SetUp();
        // OppMidfield is already in the small table, so these three make up the four rods that
        // Start lists.
        AddOpponentRod("OppStriker", -0.225f);
        AddOpponentRod("OppDefense", 0.375f);
        AddOpponentRod("OppGoalkeeper", 0.525f);
    }
    void Start(bool constantly) {
        engine::Json fields = {
            {"isUpdatingValuesConstantly", constantly},
            {"aiRods",
             {"Table/OppStriker", "Table/OppMidfield", "Table/OppDefense", "Table/OppGoalkeeper"}}};
        const char* rods[] = {"Striker", "Midfield", "Defense", "Goalkeeper"};
        // r has to follow the order of aiRods above, because the blocks are matched to rods by
        // position in that list.
        for (int r = 0; r < 4; ++r) {
            const std::string p = std::string("Lev02_") + rods[r] + "_";
            // This value and reactionSpeed differ per rod, so a block copied into the wrong rod
            // shows: the defence (r = 2) gets 2.002 and 48. The key is spelled with "Gab", the
            // rod's own field with "Gap".
            fields[p + "nervousGabReduction"] = 0.002 + r;
            fields[p + "nervousSpeed"] = 0.4;
            fields[p + "shootForce"] = 0.09;
            fields[p + "maxRodPullSpeedWhileDefending"] = 3;
            fields[p + "timeOnlyStandingThereAfterBallCatched"] = 0.25;
            fields[p + "schussUngenauigkeit"] = 0.02;
            fields[p + "smoothTime"] = 0.15;
            fields[p + "secToAlternativeTarget"] = 4;
            fields[p + "ballbesitzRodPullSpeed"] = 0.3;
            fields[p + "ballbesitzRodPullDistance"] = 0.05;
            fields[p + "reactionSpeed"] = 50 - r;
            fields[p + "lookStupidlyAtTargetTime"] = 0.6;
            fields[p + "umgreifZeit"] = 0.35;
            fields[p + "middleOfRedGoal"] = {0.61, 0.8, 0};
        }
        Table()["children"].push_back(
            {{"name", "Difficulty"},
             {"components", {{{"type", "Difficulty"}, {"fields", fields}}}}});
        // Qualified because this Start hides the base one, which turns the JSON into the scene;
        // children added after it would not be loaded.
        ASSERT_NO_FATAL_FAILURE(AiTest::Start());
    }
    Difficulty& Levels() { return Get<Difficulty>("Table/Difficulty"); }
};

TEST_F(DifficultyTest, ALevelCopiesItsBlocksIntoTheRodsInOrder) {
    ASSERT_NO_FATAL_FAILURE(Start(false));
    Levels().ChangeDifficulty(2);
    const char* rods[] = {"OppStriker", "OppMidfield", "OppDefense", "OppGoalkeeper"};
    for (int r = 0; r < 4; ++r) {
        const AiRod& ai = Ai(rods[r]);
        EXPECT_FLOAT_EQ(ai.nervousGapReduction, 0.002f + r);
        EXPECT_FLOAT_EQ(ai.nervousSpeed, 0.4f);
        EXPECT_FLOAT_EQ(ai.shootForce, 0.09f);
        EXPECT_FLOAT_EQ(ai.maxRodPullSpeedWhileDefending, 3.0f);
        EXPECT_FLOAT_EQ(ai.timeOnlyStandingThereAfterBallCatched, 0.25f);
        // The rod's error can carry either sign, so its size alone is compared.
        EXPECT_FLOAT_EQ(std::abs(ai.schussUngenauigkeit), 0.02f);
        EXPECT_FLOAT_EQ(ai.smoothTime, 0.15f);
        EXPECT_FLOAT_EQ(ai.secToAlternativeTarget, 4.0f);
        EXPECT_FLOAT_EQ(ai.ballbesitzRodPullSpeed, 0.3f);
        EXPECT_FLOAT_EQ(ai.ballbesitzRodPullDistance, 0.05f);
        EXPECT_EQ(ai.reactionSpeed, 50 - r);
        EXPECT_FLOAT_EQ(ai.lookStupidlyAtTargetTime, 0.6f);
        EXPECT_FLOAT_EQ(ai.umgreifZeit, 0.35f);
        EXPECT_EQ(ai.middleOfRedGoal, glm::vec3(0.61f, 0.8f, 0.0f));
    }
    // Level 1's blocks are all zero.
    Levels().ChangeDifficulty(1);
    // The midfield held 0.09 from level 2, so a zero here shows that zero values are copied too,
    // not skipped.
    EXPECT_EQ(Ai().shootForce, 0.0f);
    EXPECT_EQ(Ai().middleOfRedGoal, glm::vec3(0.0f));
}

// Numbers outside 1..3 are kept but copy nothing, also when re-applied.
TEST_F(DifficultyTest, LevelsZeroAndFourChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    for (int level : {0, 4}) {
        Levels().ChangeDifficulty(level);
        EXPECT_EQ(Dumped("Table/Difficulty", "Difficulty", "lastDiffLevel"), level);
        // Longer than the half-second interval, so a re-apply falls within the wait. Level 2 would
        // have left 0.09 and 49 in the midfield.
        Seconds(0.6f);
        EXPECT_EQ(Ai().shootForce, 0.07f) << level;
        EXPECT_EQ(Ai().reactionSpeed, 59) << level;
        EXPECT_EQ(Ai().middleOfRedGoal, glm::vec3(0.6f, 0.8f, 0.0f)) << level;
    }
}

// Re-applying every half second overwrites changes made in between.
TEST_F(DifficultyTest, TheLevelIsReappliedEveryHalfSecond) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    Levels().ChangeDifficulty(2);
    Ai().shootForce = 1.0f;
    // Still short of the half second, so the test's own 1.0 stands; the next 0.3 s carries the
    // time past it.
    Seconds(0.3f);
    EXPECT_EQ(Ai().shootForce, 1.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Ai().shootForce, 0.09f);
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

// The level buttons of the shipped table set the computer's skill for their level.
class ShippedLevelButtonsTest : public ShippedTableTest {};

TEST_F(ShippedLevelButtonsTest, EachLevelButtonAppliesItsLevelsTuning) {
    const Difficulty& table = Get<Difficulty>("FootballTable/Difficulty");
    const AiRod& striker = Get<AiRod>("FootballTable/Rods/OppStriker");
    // Expected values are read from the loaded scene, so retuning the table does not break the
    // test as long as levels 1 and 3 differ.
    const int levels[] = {table.Lev01_Striker_reactionSpeed, table.Lev02_Striker_reactionSpeed,
                          table.Lev03_Striker_reactionSpeed};
    ASSERT_NE(levels[0], levels[2]) << "the levels must differ for this test to tell them apart";
    // Buttons count from 0 and levels from 1: Level2 must apply the Lev03 value, Level0 the Lev01
    // value.
    for (int button = 2; button >= 0; --button) {
        Get<engine::Button>("FootballTable/UI/Level" + std::to_string(button)).OnClick().Invoke();
        EXPECT_EQ(striker.reactionSpeed, levels[button]) << "level button " << button;
    }
}

} // namespace
} // namespace game::testing
