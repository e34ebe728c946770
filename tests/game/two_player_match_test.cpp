/*
 * Plays one whole two-player match with a pair of bots on the shipped scene and watches every
 * frame for a finger that holds a rod of the other side. Each frame polls the bots, feeds their
 * touches to the scene, ticks it and then compares the fingers bound to rods with the half each
 * touch lies on. The result screen ends the loop, and so does a frame limit.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/bot/bot_pair.h"
#include "game/play/rod_control.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

class TwoPlayerMatchTest : public ShippedMatchTest {};

// Two bots share the screen of the shipped table from the start screen's "2 Players" to
// the fifth goal, blue's fingers on the bottom half and red's on the top.
TEST_F(TwoPlayerMatchTest, TwoBotsPlayAMatchToFiveGoalsEachOnlyMovingItsOwnRods) {
    BotPair bots(*scene, 2, screenSize);
    const auto bound = [&](const char* tag, int finger) {
        for (engine::SceneObject* rod : scene->FindAllWithTag(tag)) {
            if (rod->GetComponent<RodControl>()->fingerIdFromTouchManager == finger) {
                return true;
            }
        }
        return false;
    };
    int wrongHalf = 0;
    bool twoPlayerForm = false;
    ScoreManager& score = Manager();
    for (int frame = 0;
         frame < 20 * 60 * 60 && !score.isWaitingForAcceptMatchResultTouchMultiplayer; ++frame) {
        engine::InputFrame input = bots.Poll(0.0, kFrame);
        // Copied before the input is moved into the scene, because the check after the tick still
        // needs the touches.
        const std::vector<engine::Touch> touches = input.touches;
        scene->SetInput(std::move(input));
        scene->Tick(kFrame);
        twoPlayerForm = twoPlayerForm || !Get<TouchManager>("FootballTable").isSingleplayer;
        for (const engine::Touch& touch : touches) {
            const bool bottom = touch.position.y < screenSize.y / 2;
            // Looks for the forbidden binding: a touch on the bottom half must not hold an
            // opponent rod, nor one on the top half a player rod.
            if (bound(bottom ? "OpponentRod" : "PlayerRod", touch.fingerId)) {
                ++wrongHalf;
                ADD_FAILURE() << "finger " << touch.fingerId << " at " << touch.position.x << ", "
                              << touch.position.y << " moves a rod of the other side";
            }
        }
        // Stops soon after the fourth wrong binding, so that a broken rule does not report a
        // failure for every remaining frame.
        if (wrongHalf > 3) {
            break;
        }
    }
    EXPECT_TRUE(twoPlayerForm) << "\"2 Players\" did not set up the two-player table";
    EXPECT_TRUE(score.isWaitingForAcceptMatchResultTouchMultiplayer);
    EXPECT_EQ(std::max(score.scorePlayer, score.scoreOpponent), 5);
    EXPECT_GE(score.scorePlayer, 1);
    EXPECT_GE(score.scoreOpponent, 1);
    EXPECT_TRUE(Active("FootballTable/UI/Results/BlueWinText") ||
                Active("FootballTable/UI/Results/RedWinText"));
}

} // namespace
} // namespace game::testing
