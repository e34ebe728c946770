#include "game/control/static_methods.h"
#include "game/play/pole_color_component.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

using Lines = std::vector<std::string>;

const engine::Color kActive{0.75f, 1.0f, 0.15f, 1.0f}; // the held rod, solid and bright
const engine::Color kBlueLevel1{0.25f, 0.45f, 1.0f, 1.0f};
const engine::Color kBlueLevel2{0.3f, 0.75f, 0.95f, 1.0f};
const engine::Color kRedLevel2{0.8f, 0.3f, 0.15f, 1.0f};

class PoleColorTest : public ShippedTableTest {
protected:
    PoleColorComponent& Pole(std::string_view rod) {
        return Get<PoleColorComponent>("FootballTable/Rods/" + std::string(rod) + "/Pole");
    }
};

// A new level repaints every pole at once, a lit one too, and a later release paints the
// new level's idle colour.
TEST_F(PoleColorTest, ALevelChangeRepaintsEveryPole) {
    fingers.FingerDown(0, RodPixel("Midfield", 0.0f));
    Frame();
    ASSERT_EQ(PoleColor("Midfield"), kActive);
    StaticMethods::ChangeAllPolesIdleColors(2);
    EXPECT_EQ(PoleColor("Midfield"), kBlueLevel2);
    EXPECT_EQ(PoleColor("Goalkeeper"), kBlueLevel2);
    EXPECT_EQ(PoleColor("OppStriker"), kRedLevel2);
    ASSERT_EQ(log.Texts().size(), 16u); // two lines for each of the eight poles
    EXPECT_EQ(log.Texts()[0], "Pole i got levelNumber: 2");
    EXPECT_EQ(log.Texts()[1], "Pole idelColor is now (0.300, 0.750, 0.950, 1.000)");
    fingers.FingerUp(0);
    Frame();
    EXPECT_EQ(PoleColor("Midfield"), kBlueLevel2);
}

TEST_F(PoleColorTest, ALevelOutsideTheThreeRepaintsTheCurrentIdleColour) {
    fingers.FingerDown(0, RodPixel("Striker", 0.0f));
    Frame();
    Pole("Striker").ChangeIdleColor(0);
    EXPECT_EQ(PoleColor("Striker"), kBlueLevel1);
    EXPECT_EQ(log.Texts(), (Lines{"Pole i got levelNumber: 0",
                                  "Pole idelColor is now (0.250, 0.450, 1.000, 1.000)"}));
}

// Blocked, a pole ignores the active colour but still takes the idle one.
TEST_F(PoleColorTest, ABlockedPoleStaysIdleUnderAFinger) {
    Pole("Defense").BlockColorChange(true);
    Pole("Defense").ChangeIdleColor(1);
    fingers.FingerDown(0, RodPixel("Defense", 0.0f));
    Frame();
    EXPECT_EQ(PoleColor("Defense"), kBlueLevel1);
    Pole("Defense").ChangeColorOnTouch("activeColor");
    EXPECT_EQ(PoleColor("Defense"), kBlueLevel1);
    Pole("Defense").BlockColorChange(false);
    Pole("Defense").ChangeColorOnTouch("activecolor"); // not a colour's name
    EXPECT_EQ(PoleColor("Defense"), kBlueLevel1);
    Pole("Defense").ChangeColorOnTouch("activeColor");
    EXPECT_EQ(PoleColor("Defense"), kActive);
}

} // namespace
} // namespace game::testing
