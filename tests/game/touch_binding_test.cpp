#include "game/play/pole_color_component.h"
#include "game/play/rod_control.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

const engine::Color kActive{0.75f, 1.0f, 0.15f, 1.0f}; // the held rod, solid and bright
// The first level's idle colours, which the poles also show before any game starts.
const engine::Color kBlueIdle{0.25f, 0.45f, 1.0f, 1.0f};
const engine::Color kRedIdle{1.0f, 0.3f, 0.25f, 1.0f};

class TouchBindingTest : public ShippedTableTest {
protected:
    int Finger(std::string_view rod) {
        return Get<RodControl>(RodPath(rod)).fingerIdFromTouchManager;
    }
    static std::string RodPath(std::string_view rod) {
        return "FootballTable/Rods/" + std::string(rod);
    }
    // Between the two midfield rods, clear of both.
    glm::vec2 Beside() { return Pixel({0.0f, 0.909f, 0.0f}); }
};

TEST_F(TouchBindingTest, AFingerDownOnARodBindsItAndLightsItsPoleUntilLifted) {
    fingers.FingerDown(3, RodPixel("Striker", 0.1f));
    Frame();
    EXPECT_EQ(Finger("Striker"), 3);
    EXPECT_EQ(PoleColor("Striker"), kActive);
    EXPECT_EQ(Finger("Midfield"), -1);
    EXPECT_EQ(PoleColor("Midfield"), kBlueIdle);
    fingers.FingerUp(3);
    Frame();
    EXPECT_EQ(Finger("Striker"), -1);
    EXPECT_EQ(PoleColor("Striker"), kBlueIdle);
}

TEST_F(TouchBindingTest, ATouchThatBeginsBesideTheRodsBindsNothingEvenOnARodLater) {
    fingers.FingerDown(0, Beside());
    Frame();
    const float z = RodZ("Midfield");
    // The first drag only brings the finger onto the rod; the second runs along it and would shift
    // a bound rod by 0.08.
    Drag(0, Beside(), RodPixel("Midfield", 0.0f), 5);
    Drag(0, RodPixel("Midfield", 0.0f), RodPixel("Midfield", 0.08f), 5);
    for (const char* rod : {"Goalkeeper", "Defense", "Midfield", "Striker"}) {
        EXPECT_EQ(Finger(rod), -1) << rod;
        EXPECT_EQ(PoleColor(rod), kBlueIdle) << rod;
    }
    EXPECT_EQ(RodZ("Midfield"), z);
}

// The lifting touch idles the pole under it, whichever rod that finger drives.
TEST_F(TouchBindingTest, ATouchEndingOverARodIdlesThatRodsPole) {
    fingers.FingerDown(0, RodPixel("Defense", 0.0f));
    fingers.FingerDown(1, Beside());
    Frame();
    // Finger 1 went down beside the rods and drives none, so its lift can only affect the pole
    // beneath it, while finger 0 must keep Defense.
    fingers.FingerMove(1, RodPixel("Goalkeeper", 0.0f));
    Frame();
    fingers.FingerUp(1);
    Frame();
    EXPECT_EQ(PoleColor("Goalkeeper"), kBlueIdle);
    EXPECT_EQ(PoleColor("Defense"), kActive);
    EXPECT_EQ(Finger("Defense"), 0);
}

TEST_F(TouchBindingTest, OpponentRodsAreBoundOnlyInTwoPlayerPlay) {
    fingers.FingerDown(0, RodPixel("OppMidfield", 0.0f));
    Frame();
    EXPECT_EQ(Finger("OppMidfield"), -1);
    EXPECT_EQ(PoleColor("OppMidfield"), kRedIdle);
    fingers.FingerUp(0);
    Frame();
    EXPECT_EQ(PoleColor("OppMidfield"), kRedIdle);

    // Only this flag is switched, so the different outcome of the same touch comes from it alone.
    Get<TouchManager>("FootballTable").isSingleplayer = false;
    fingers.FingerDown(1, RodPixel("OppMidfield", 0.0f));
    Frame();
    EXPECT_EQ(Finger("OppMidfield"), 1);
    EXPECT_EQ(PoleColor("OppMidfield"), kActive);
    fingers.FingerUp(1);
    Frame();
    EXPECT_EQ(PoleColor("OppMidfield"), kRedIdle);
}

// On a shared screen a finger takes only the rods of the side whose half it begins on,
// though the other side's rod reaches across the middle.
TEST_F(TouchBindingTest, TwoPlayersFingersTakeOnlyTheirOwnHalfsRods) {
    Get<TouchManager>("FootballTable").isSingleplayer = false;
    const float middle = screenSize.y / 2;
    struct Touch {
        const char* rod;
        float z;
        bool bottom; // where the pixel must lie
        bool binds;
    };
    int finger = 0;
    for (const Touch touch :
         {Touch{"OppMidfield", -0.15f, true, false}, Touch{"OppMidfield", 0.15f, false, true},
          Touch{"Midfield", 0.15f, false, false}, Touch{"Midfield", -0.15f, true, true}}) {
        const glm::vec2 pixel = RodPixel(touch.rod, touch.z);
        ASSERT_EQ(pixel.y < middle, touch.bottom) << touch.rod << " " << touch.z;
        fingers.FingerDown(finger, pixel);
        Frame();
        EXPECT_EQ(Finger(touch.rod) == finger, touch.binds) << touch.rod << " " << touch.z;
        fingers.FingerUp(finger);
        Frame();
        ++finger;
    }
}

// Untouchable rods take no new finger and no colour; a finger already bound keeps
// driving its rod.
TEST_F(TouchBindingTest, UntouchableRodsTakeNoNewFinger) {
    fingers.FingerDown(0, RodPixel("Midfield", 0.0f));
    Frame();
    // Cleared only after finger 0 holds Midfield: the flag bars new bindings, yet the drag below
    // must still move that rod the finger's full 0.05.
    TouchManager::areRodsTouchable = false;
    fingers.FingerDown(1, RodPixel("Striker", 0.0f));
    Frame();
    EXPECT_EQ(Finger("Striker"), -1);
    EXPECT_EQ(PoleColor("Striker"), kBlueIdle);
    const float z = RodZ("Midfield");
    Drag(0, RodPixel("Midfield", 0.0f), RodPixel("Midfield", 0.05f), 5);
    EXPECT_NEAR(RodZ("Midfield"), z + 0.05f, 0.001f);
}

TEST_F(TouchBindingTest, ANewFingerTakesABoundRodOver) {
    fingers.FingerDown(0, RodPixel("Defense", 0.0f));
    Frame();
    // Finger 0 is still down; a rod keeps a single finger id, so the newcomer replaces it.
    fingers.FingerDown(1, RodPixel("Defense", 0.1f));
    Frame();
    EXPECT_EQ(Finger("Defense"), 1);
}

} // namespace
} // namespace game::testing
