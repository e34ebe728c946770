/*
 * Checks on several screen sizes that the menu buttons fit, don't overlap and react to a tap on
 * their centre. Each test walks through the four states, and Reach builds the scene anew for each
 * and taps its way there. Buttons then measures what can be clicked at that moment, and the tests
 * compare those rectangles with the screen, with each other, with a drawn frame and with the
 * clicks received. Since Reach replaces the scene, measured buttons are valid only until its next
 * call.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/png_writer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/widget_tree.h"
#include "game/match/score_manager.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

// One set of test parameters. The name goes into failure messages and picture file names, and the
// size is given in pixels.
struct Screen {
    const char* name;
    const char* id; // the test's name
    glm::vec2 size;
};

// A phone in landscape, the reference, a small laptop, a tablet, a phone in portrait.
const Screen kScreens[] = {{"2400x1080", "Phone", {2400, 1080}},
                           {"1920x1080", "Reference", {1920, 1080}},
                           {"1280x720", "Laptop", {1280, 720}},
                           {"1024x768", "Tablet", {1024, 768}},
                           {"1080x1920", "Portrait", {1080, 1920}}};

// Where the player meets buttons: the start screen, a running match, the in-match menu
// and the start menu after leaving a match with two levels won.
enum class State { StartScreen, Match, Submenu, MenuAfterMatch };
const State kStates[] = {State::StartScreen, State::Match, State::Submenu, State::MenuAfterMatch};

const char* Name(State state) {
    switch (state) {
    case State::StartScreen:
        return "start";
    case State::Match:
        return "match";
    case State::Submenu:
        return "submenu";
    case State::MenuAfterMatch:
        return "menu";
    }
    // Reached only by a value outside the enum; it gives the function a result on that path too.
    return "";
}

// An upright rectangle given by its smallest and largest coordinates, in screen pixels.
struct Box {
    glm::vec2 low;
    glm::vec2 high;
    glm::vec2 Centre() const { return (low + high) * 0.5f; }
};

// The button belongs to the scene and is merely pointed to, so a list of these must not be used
// after the scene is set up again.
struct Shown {
    engine::Button* button;
    Box box;
};

class MenuLayoutTest : public ShippedMatchTest, public ::testing::WithParamInterface<Screen> {
protected:
    // Left empty on purpose: the scene may not load before Reach has set the screen size, and
    // Reach calls the base SetUp itself.
    void SetUp() override {}

    // The states form a chain, each reached through the one before it: start screen, match,
    // submenu, menu after a match. The function returns at the state asked for, so a new state has
    // to take its place in this order.
    void Reach(State state) {
        screenSize = GetParam().size;
        // Static values outlive a scene. Without this reset, the two beaten levels set further
        // down would still count in the next state or test.
        ResetClassWideState();
        fingers = engine::FingerTracker();
        ASSERT_NO_FATAL_FAILURE(ShippedMatchTest::SetUp());
        if (state == State::StartScreen) {
            return;
        }
        Tap("FootballTable/UI/StartButton");
        ASSERT_TRUE(RunUntil([&] { return Active("FootballTable/UI/ToSubmenu"); }, 6.0f));
        if (state == State::Match) {
            return;
        }
        Tap("FootballTable/UI/ToSubmenu");
        ASSERT_TRUE(Active("FootballTable/UI/ResumeButton"));
        if (state == State::Submenu) {
            return;
        }
        // Has to be set before the tap, because leaving the match decides which levels the menu
        // offers. Two beaten levels bring up Level2.
        ScoreManager::numberOfBeatedLevels = 2;
        Tap("FootballTable/UI/BackButton");
        ASSERT_TRUE(Active("FootballTable/UI/Level2"));
    }

    // Every button a touch can click now, with its rectangle on the screen.
    std::vector<Shown> Buttons() {
        std::vector<Shown> shown;
        for (const engine::WidgetNode& node : engine::CollectWidgets(*scene)) {
            engine::Button* button = node.object->GetComponent<engine::Button>();
            if (!button || !button->Enabled() || !button->Interactable()) {
                continue;
            }
            // The box starts inside out, so the first corner sets both ends and the others widen
            // it. For a turned button this gives the upright rectangle around its four corners.
            Box box{glm::vec2(1e9f), glm::vec2(-1e9f)};
            for (const glm::vec2 corner : engine::ScreenCorners(node.toScreen, node.size)) {
                box.low = glm::min(box.low, corner);
                box.high = glm::max(box.high, corner);
            }
            shown.push_back({button, box});
        }
        return shown;
    }

    void Tap(std::string_view path) {
        for (const Shown& shown : Buttons()) {
            // Owners are compared by address, so another object with the same name can't be tapped
            // by mistake. A button that is missing, disabled or not interactable ends in the
            // failure below.
            if (&shown.button->Owner() == &Object(path)) {
                Click(shown.box.Centre());
                return;
            }
        }
        FAIL() << path << " shows no clickable button";
    }

    std::string Where(State state) const {
        return std::string(GetParam().name) + ", " + Name(state);
    }
};

TEST_P(MenuLayoutTest, EveryButtonIsWhollyOnTheScreenAndNoneCoversAnother) {
    for (const State state : kStates) {
        ASSERT_NO_FATAL_FAILURE(Reach(state)) << Where(state);
        const std::vector<Shown> buttons = Buttons();
        // The minimum keeps the loops below from passing on an empty list. A running match may
        // show a single button, the other states at least three.
        EXPECT_GE(buttons.size(), state == State::Match ? 1u : 3u) << Where(state);
        const glm::vec2 screen = GetParam().size;
        for (const Shown& a : buttons) {
            const std::string name = Where(state) + ": " + a.button->Owner().Name();
            // Half a pixel of slack on each side allows for rounding in the scaled layout.
            EXPECT_GE(a.box.low.x, -0.5f) << name;
            EXPECT_GE(a.box.low.y, -0.5f) << name;
            EXPECT_LE(a.box.high.x, screen.x + 0.5f) << name;
            EXPECT_LE(a.box.high.y, screen.y + 0.5f) << name;
            EXPECT_GE(a.box.high.y - a.box.low.y, 36.0f) << name << ": big enough for a finger";
            for (const Shown& b : buttons) {
                if (&a == &b) {
                    continue;
                }
                const glm::vec2 low = glm::max(a.box.low, b.box.low);
                const glm::vec2 high = glm::min(a.box.high, b.box.high);
                // The common area of two boxes is real only if it has width and height. Boxes from
                // x 0 to 100 and from 100 to 200 give low 100 and high 100, so buttons that merely
                // touch are accepted.
                EXPECT_FALSE(low.x < high.x && low.y < high.y)
                    << name << " overlaps " << b.button->Owner().Name();
            }
        }
    }
}

// Drawn offscreen, each button shows its own colour where it is, and a tap on its centre
// clicks it and no other.
TEST_P(MenuLayoutTest, ATapOnAButtonsCentreClicksThatButton) {
    const std::filesystem::path shots = std::filesystem::temp_directory_path() / "tablefootball";
    std::filesystem::create_directories(shots);
    for (const State state : kStates) {
        ASSERT_NO_FATAL_FAILURE(Reach(state)) << Where(state);
        const engine::RgbaImage frame = DrawFrame();
        ASSERT_FALSE(frame.Empty());
        EXPECT_EQ(engine::WritePng(frame, (shots / ("menu_" + std::string(GetParam().name) + "_" +
                                                    Name(state) + ".png"))
                                              .string()),
                  "");
        // Names are kept instead of buttons, because the second loop sets the scene up again for
        // each one.
        std::vector<std::string> names;
        for (const Shown& shown : Buttons()) {
            names.push_back(shown.button->Owner().Name());
            // Inside the rectangle, left of any label.
            const glm::vec2 sample = {shown.box.low.x +
                                          0.035f * (shown.box.high.x - shown.box.low.x),
                                      shown.box.Centre().y};
            const engine::Image* image = shown.button->Owner().GetComponent<engine::Image>();
            // Only a button drawn in a plain colour can be compared with one value; a texture
            // varies from pixel to pixel.
            if (image && image->TextureName().empty()) {
                const glm::vec4 seen = frame.At(int(sample.x), int(sample.y));
                const engine::Color drawn = image->DrawColor();
                for (int c = 0; c < 3; ++c) {
                    // What shows through a translucent button widens the margin.
                    EXPECT_NEAR(seen[c], drawn[c], 0.15f + (1.0f - drawn.a))
                        << Where(state) << ": " << names.back() << " colour " << c;
                }
            }
        }
        for (const std::string& name : names) {
            // A click may change the menu, so each button is tried in a freshly reached state.
            ASSERT_NO_FATAL_FAILURE(Reach(state)) << Where(state);
            std::map<std::string, int> clicks;
            std::vector<Shown> buttons = Buttons();
            for (const Shown& shown : buttons) {
                const std::string owner = shown.button->Owner().Name();
                shown.button->OnClick().Add(
                    *shown.button, "Count", "Count", {},
                    [&clicks, owner](engine::Component&, const engine::EventArgument&) {
                        ++clicks[owner];
                    });
            }
            const auto target = std::find_if(buttons.begin(), buttons.end(), [&](const Shown& s) {
                return s.button->Owner().Name() == name;
            });
            ASSERT_NE(target, buttons.end());
            Click(target->box.Centre());
            // Comparing the whole map checks three things at once: the button was clicked, it was
            // clicked once, and no other button was.
            EXPECT_EQ(clicks, (std::map<std::string, int>{{name, 1}})) << Where(state);
        }
    }
}

// Five screens and two parameterized tests give ten test cases.
INSTANTIATE_TEST_SUITE_P(Screens, MenuLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.id);
                         });

} // namespace
} // namespace game::testing
