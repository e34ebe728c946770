#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/match/match_status.h"
#include "game/setup/spawn_script.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

using Winner = MatchStatus::Winner;
using Level = ScoreManager::Level;

class MatchStatusTest : public ShippedMatchTest {
protected:
    MatchStatus Status() {
        const std::optional<MatchStatus> status = ReadMatchStatus(*scene);
        EXPECT_TRUE(status) << "no table with a referee";
        return status.value_or(MatchStatus{});
    }
};

// Either form's waiting result ends the match; a level and a score alone do not.
TEST_F(MatchStatusTest, TheResultOfEitherFormEndsTheMatchAndNamesTheSideAhead) {
    struct Case {
        const char* name;
        int blue, red;
        bool singleWaits, multiWaits;
        Level level;
        bool over;
        Winner winner;
    };
    const Case cases[] = {
        {"one player, blue won", 5, 3, true, false, Level::EGYPT, true, Winner::BLUE},
        {"two players, red won", 2, 5, false, true, Level::STARTLEVEL, true, Winner::RED},
        {"under way", 4, 4, false, false, Level::ARTSY, false, Winner::NONE},
    };
    for (const Case& c : cases) {
        ScoreManager& referee = Manager();
        referee.scorePlayer = c.blue;
        referee.scoreOpponent = c.red;
        referee.isWaitingForAcceptMatchResultTouchSinglePlayer = c.singleWaits;
        referee.isWaitingForAcceptMatchResultTouchMultiplayer = c.multiWaits;
        referee.currentLevel = c.level;
        const MatchStatus status = Status();
        EXPECT_EQ(status.blue, c.blue) << c.name;
        EXPECT_EQ(status.red, c.red) << c.name;
        EXPECT_EQ(status.over, c.over) << c.name;
        EXPECT_EQ(MatchOver(*scene), c.over) << c.name;
        EXPECT_EQ(status.winner, c.winner) << c.name;
        EXPECT_EQ(status.level, c.level) << c.name;
    }
}

// The start screen's table row replaces the table and its referee: the status follows
// the table that stands, and has none in the frame between the two.
TEST_F(MatchStatusTest, ATableChangeShowsNoMatchThenTheNewTablesMatch) {
    Manager().scorePlayer = 3;
    Manager().isWaitingForAcceptMatchResultTouchSinglePlayer = true;
    ASSERT_EQ(Status().blue, 3);
    Get<SpawnScript>("TableSpawner").ChangeTable("RedFootballTable");
    Frame(); // the old table is gone
    EXPECT_FALSE(ReadMatchStatus(*scene));
    EXPECT_FALSE(MatchOver(*scene));
    Frame(); // its successor stands
    ASSERT_NE(scene->FindByPath("RedFootballTable(Clone)"), nullptr);
    const MatchStatus fresh = Status();
    EXPECT_EQ(fresh.blue, 0);
    EXPECT_FALSE(fresh.over);
    Get<ScoreManager>("RedFootballTable(Clone)").scoreOpponent = 2;
    EXPECT_EQ(Status().red, 2);
}

} // namespace
} // namespace game::testing
