/*
 * Checks that the table's bring-up reports names that do not fit the computer's behaviour table.
 * Each case loads the shipped scene, changes some names in it, and runs one frame so that the
 * table initializes. The test then collects the log lines with the behaviour table's prefix and
 * compares them with the expected messages. An unchanged scene must give none.
 */
#include <functional>
#include <string>
#include <vector>

#include "game/ai/ai_umgreifer.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

struct RenameCase {
    const char* what;
    // Runs on the loaded scene before its first frame, the only moment at which a change is still
    // seen by the bring-up check.
    std::function<void(engine::Scene&)> change;
    std::vector<std::string> errors; // after "FootballTable behaviour table: "
};

// The path uses the old name and stops matching once the rename is done, so an object can be
// renamed only once by the same path.
void Rename(engine::Scene& scene, const char* path, const char* name) {
    scene.FindByPath(path)->SetName(name);
}

class BehaviourTableCheckTest : public GameTest,
                                public ::testing::WithParamInterface<RenameCase> {};

// The shipped table is changed after loading and before it initializes; its bring-up
// names what no longer matches the computer's name-keyed table, at error level.
TEST_P(BehaviourTableCheckTest, TheBringUpNamesWhatNoLongerMatches) {
    ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
    GetParam().change(*scene);
    // The first frame runs the bring-up, so the change above has to come before it.
    Frame();
    std::vector<std::string> errors;
    const std::string prefix = "FootballTable behaviour table: ";
    for (const engine::LogCapture::Line& line : log.Lines()) {
        // Finding the prefix at position 0 means the line starts with it. Other log lines are
        // ignored, so they cannot fail the test.
        if (line.text.rfind(prefix, 0) == 0) {
            EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
            errors.push_back(line.text.substr(prefix.size()));
        }
    }
    // Order and repeats count: two goal planes with the same wrong name must give the same message
    // twice.
    EXPECT_EQ(errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, BehaviourTableCheckTest,
    ::testing::Values(
        RenameCase{"AsShipped", [](engine::Scene&) {}, {}},
        RenameCase{"RenamedFigure",
                   [](engine::Scene& scene) {
                       // One rename breaks the match in both directions: the new name has no row,
                       // and the row of the old name has nothing left that reports it.
                       Rename(scene, "FootballTable/Rods/Midfield/MidfieldMan2", "MidfieldMan6");
                   },
                   {"figure \"MidfieldMan6\" has no row",
                    "no figure, zone or goal plane reports \"MidfieldMan2\""}},
        RenameCase{"MisspeltZone",
                   [](engine::Scene& scene) {
                       // Only the name the zone stands for changes, not the object's own name. The
                       // single expected error shows that the row for the correct name is still
                       // reported by something else.
                       scene.FindByPath("FootballTable/AiZones/ZoneMiddle")
                           ->GetComponent<AI_Umgreifer>()
                           ->iPretendToBe = "MidfeldMan3";
                   },
                   {"zone \"ZoneMiddle\" stands for \"MidfeldMan3\", which has no row"}},
        RenameCase{"RenamedGoalPlanes",
                   [](engine::Scene& scene) {
                       // Both planes share one row, so both are renamed here to leave that row
                       // without a reporter.
                       Rename(scene, "FootballTable/GoalBlue/ScoreUpPlane", "GoalPlane");
                       Rename(scene, "FootballTable/GoalRed/ScoreUpPlane", "GoalPlane");
                   },
                   {"goal plane \"GoalPlane\" has no row", "goal plane \"GoalPlane\" has no row",
                    "no figure, zone or goal plane reports \"ScoreUpPlane\""}},
        RenameCase{"RenamedRod",
                   [](engine::Scene& scene) {
                       // Rods are matched against the columns, unlike figures, zones and goal
                       // planes, which are matched against the rows.
                       Rename(scene, "FootballTable/Rods/OppStriker", "OppForward");
                   },
                   {"rod \"OppForward\" has no column", "no rod is named \"OppStriker\""}}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace game::testing
