#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/bot/keyboard_player.h"
#include "game/play/rod_control.h"
#include "game/setup/make_multiplayer_table.h"
#include "game/setup/spawn_script.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

// The keyboard as the window reports it: keys pressed this frame and keys held.
class Keys : public engine::InputSource {
public:
    engine::InputFrame Poll(double /*frameTime*/, float /*deltaTime*/) override {
        engine::InputFrame frame;
        frame.keysPressed = std::move(pressed);
        frame.keysHeld = held;
        pressed.clear();
        return frame;
    }

    std::vector<std::string> pressed;
    std::vector<std::string> held;
};

class KeyboardPlayerTest : public ShippedTableTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShippedTableTest::SetUp());
        player.emplace(*scene, keys);
    }

    // One frame through the keyboard player; the touches it made.
    std::vector<engine::Touch> KeyFrame() {
        engine::InputFrame input = player->Poll(0.0, kFrame);
        std::vector<engine::Touch> touches = input.touches;
        scene->SetInput(std::move(input));
        scene->Tick(kFrame);
        return touches;
    }
    void Hold(const std::string& key, float seconds) {
        keys.held = {key};
        for (float t = 0; t < seconds; t += kFrame) {
            KeyFrame();
        }
        keys.held.clear();
        KeyFrame();
        KeyFrame();
    }
    void TwoPlayerForm() {
        Get<MakeMultiplayerTable>("FootballTable").PrepareForMultiplayerGame();
        Seconds(6.0f); // the camera settles above the table
    }

    Keys keys;
    std::optional<KeyboardPlayer> player;
};

TEST_F(KeyboardPlayerTest, KeysMakeNoTouchWhileTheTableIsInSinglePlayerForm) {
    keys.held = {"up"};
    keys.pressed = {"space"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(KeyFrame().empty());
    }
    EXPECT_EQ(RodZ("OppGoalkeeper"), 0.0f);
}

TEST_F(KeyboardPlayerTest, UpAndDownSlideThePickedRedRodAndLeftPicksTheNextOne) {
    TwoPlayerForm();
    Hold("up", 0.4f);
    const float up = RodZ("OppGoalkeeper");
    EXPECT_GT(up, 0.05f) << "up slides the red goalkeeper toward the top of the screen";
    Hold("down", 0.2f);
    EXPECT_LT(RodZ("OppGoalkeeper"), up - 0.03f);

    keys.pressed = {"left"};
    KeyFrame();
    const float keeper = RodZ("OppGoalkeeper");
    Hold("down", 0.3f);
    EXPECT_LT(RodZ("OppDefense"), -0.05f);
    EXPECT_NEAR(RodZ("OppGoalkeeper"), keeper, 1e-3f);
    for (const char* blue : {"Goalkeeper", "Defense", "Midfield", "Striker"}) {
        EXPECT_EQ(RodZ(blue), 0.0f) << blue;
    }
}

TEST_F(KeyboardPlayerTest, HeldToTheScreensEdgeTheFingerGripsAfreshAndTheRodGoesOn) {
    TwoPlayerForm();
    Hold("up", 2.0f);
    // Past the first grip's reach the finger comes up at the edge and takes the rod again
    // a frame later: the rod goes on to its wall, never back to the old grip.
    EXPECT_GT(RodZ("OppGoalkeeper"), 0.185f);
}

TEST_F(KeyboardPlayerTest, SpaceSwipesTheFingerTowardTheBlueGoalAndLiftsIt) {
    TwoPlayerForm();
    keys.pressed = {"space"};
    const std::vector<engine::Touch> down = KeyFrame();
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(Get<RodControl>("FootballTable/Rods/OppGoalkeeper").fingerIdFromTouchManager,
              down[0].fingerId);
    keys.pressed = {"space"};
    const std::vector<engine::Touch> swipe = KeyFrame();
    ASSERT_EQ(swipe.size(), 1u);
    EXPECT_EQ(swipe[0].deltaPosition, glm::vec2(-70.0f, 0.0f));
    const std::vector<engine::Touch> lifted = KeyFrame();
    ASSERT_EQ(lifted.size(), 1u);
    EXPECT_EQ(lifted[0].phase, engine::TouchPhase::Ended);
}

// A table chosen on the start screen replaces the one the keys played on.
TEST_F(KeyboardPlayerTest, KeysPlayTheTableThatReplacedTheOneTheyPlayedOn) {
    TwoPlayerForm();
    Hold("up", 0.2f);
    Get<SpawnScript>("TableSpawner").ChangeTable("MultiPlayerTable");
    for (float t = 0; t < 1.0f; t += kFrame) {
        KeyFrame();
    }
    TouchManager::areRodsTouchable = true; // as its game start makes them
    Hold("up", 0.4f);
    EXPECT_GT(Object("MultiPlayerTable(Clone)/Rods/OppGoalkeeper").GetTransform().Position().z,
              0.05f);
}

} // namespace
} // namespace game::testing
