/*
 * Steps the match countdown through fixed frames and checks how it shows, ends and can be blocked.
 * A request starts the count, frames advance it, and at its end the ball leaves its idle state if
 * throw-in is on. Label text, font size and the ball's idle flag are watched together, since a
 * count can end without a ball.
 */
#include "match_fixture.h"

namespace game::testing {
namespace {

constexpr float kStep = 0.125f; // exact in binary, so the counter lands on the boundaries

class CountdownTest : public MatchTest {
protected:
    bool BallIdle() { return Dumped("Table/Ball", "BallScript", "ballIsIdle").get<bool>(); }
    std::string Shown() { return Get<engine::Text>("Countdown").GetText(); }
};

TEST_F(CountdownTest, ShowsThreeTwoOneGrowingThenThrowsTheBallIn) {
    ASSERT_TRUE(BallIdle());
    EXPECT_EQ(FontSize("Countdown"), 7.0f) << "the label keeps the scene's size until a count";
    Count().StartCountDown();
    struct Seen {
        std::string text;
        float size;
    };
    std::vector<Seen> seen;
    for (int i = 0; i < 12; ++i) {
        Frame(kStep);
        seen.push_back({Shown(), FontSize("Countdown")});
        ASSERT_TRUE(BallIdle()) << i;
    }
    // 0.5 s per number at 200 units per second: 0, 25, 50, 75 each.
    const char* numbers[] = {"3", "2", "1"};
    // The first frame shows counter 0, so entry i shows i x 0.125 s: i = 5 is 0.625 s, which is
    // 0.125 s into "2", at size 0.125 x 200 = 25.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(seen[i].text, numbers[i / 4]) << i;
        EXPECT_FLOAT_EQ(seen[i].size, 25.0f * (i % 4)) << i;
    }
    Frame(kStep); // counter reaches 3 x 0.5
    EXPECT_FALSE(BallIdle());
    EXPECT_EQ(FontSize("Countdown"), 0.0f);
    EXPECT_FALSE(Count().IsCounting());
}

TEST_F(CountdownTest, RequestsWhileBlockedAreLostAndUnblockingStartsNothing) {
    Countdown::BlockCountdown();
    Count().StartCountDown();
    EXPECT_FALSE(Count().IsCounting());
    Countdown::UnblockCountdown();
    EXPECT_FALSE(Count().IsCounting());
    Count().StartCountDown();
    EXPECT_TRUE(Count().IsCounting());
}

TEST_F(CountdownTest, ASecondRequestNeitherRestartsNorLengthensTheCount) {
    Count().StartCountDown();
    for (int i = 0; i < 6; ++i) {
        Frame(kStep);
    }
    Count().StartCountDown();
    EXPECT_EQ(Shown(), "2");
    // 6 + 7 = 13 frames, the length of one uninterrupted count; a count restarted after frame 6
    // would still be running here.
    for (int i = 0; i < 7; ++i) {
        Frame(kStep);
    }
    EXPECT_FALSE(BallIdle()) << "thrown in 13 frames after the first request";
}

TEST_F(CountdownTest, BlockingDuringTheCountHidesTheLabelAtOnceAndThrowsNothing) {
    Count().StartCountDown();
    // The fifth frame starts "2" at size 0; the sixth brings it to 25, so the drop to 0 on
    // blocking can be seen.
    for (int i = 0; i < 6; ++i) {
        Frame(kStep);
    }
    ASSERT_GT(FontSize("Countdown"), 0.0f);
    Countdown::BlockCountdown();
    EXPECT_EQ(FontSize("Countdown"), 0.0f);
    EXPECT_TRUE(Count().CountdownBlocked());
    Seconds(3.0f);
    EXPECT_TRUE(BallIdle());
    EXPECT_EQ(FontSize("Countdown"), 0.0f);
}

TEST_F(CountdownTest, WithoutThrowInTheCountEndsAndNoBallComes) {
    Count().willThrowInNewBall = false;
    Count().StartCountDown();
    Seconds(2.0f);
    EXPECT_FALSE(Count().IsCounting());
    EXPECT_EQ(FontSize("Countdown"), 0.0f);
    EXPECT_TRUE(BallIdle());
}

TEST_F(CountdownTest, AZeroOrNegativeDurationThrowsInOnTheFirstStep) {
    for (float duration : {0.0f, -1.0f}) {
        // The pass before threw the ball in, so it must be idle again for this pass to prove
        // anything.
        Get<BallScript>("Table/Ball").MakeBallIdle();
        // The count ends at 3 x duration, here 0 or -3, which the starting counter of 0 has
        // already reached.
        Count().durationPerNr = duration;
        Count().StartCountDown();
        Frame();
        EXPECT_FALSE(BallIdle()) << duration;
        EXPECT_EQ(FontSize("Countdown"), 0.0f) << duration;
        EXPECT_EQ(Shown(), "") << duration << ": no number was shown";
    }
}

TEST_F(CountdownTest, TheClassLevelOperationsWarnWithoutTheCountdownObject) {
    // An inactive countdown is not found by the class-level call, which then warns instead of
    // blocking.
    Object("Countdown").SetActive(false);
    Countdown::BlockCountdown();
    EXPECT_TRUE(log.Contains("No Object named 'Countdown' with a Countdown found"));
}

} // namespace
} // namespace game::testing
