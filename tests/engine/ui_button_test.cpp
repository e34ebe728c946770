/*
 * Drives UI buttons with touches and checks clicks, visual states and tint fades. A menu is loaded
 * from JSON whose buttons are bound to a Recorder, so a click shows up as an "AddInt n" entry.
 * Touches come either from a timed text script played through the headless loop or as hand-built
 * frames passed to SetInput before a tick. The colour tests read the tint of the button's target
 * graphic between ticks of chosen length.
 */
#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input_source.h"
#include "engine/platform/headless_loop.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_components.h"
#include "scene_test_components.h"

namespace engine {
namespace {

using scene_test::Recorder;

// Buttons on a 640 x 360 canvas; each click calls Table's Recorder.AddInt with the
// button's number. Cover overlaps Back's top half and lies over it; Shield, which is not
// interactable, overlaps Play's top edge.
constexpr const char* kMenu = R"({
    "templates": {"Button": {"components": [
        {"type": "RectTransform", "fields": {"size": [200, 100]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"fadeDuration": 0}}
    ]}},
    "objects": [
        {"name": "Table", "components": [{"type": "Recorder"}]},
        {"name": "Menu", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "template": "Button", "position": [160, 180, 0], "components": [
                {"type": "RectTransform"}, {"type": "Image", "fields": {"color": [1, 0.5, 0.5, 1]}},
                {"type": "Button", "fields": {"onClick": [
                    {"target": "Table", "component": "Recorder", "operation": "AddInt", "argument": 1}]}}]},
            {"name": "Back", "template": "Button", "position": [480, 180, 0], "components": [
                {"type": "RectTransform"}, {"type": "Image"},
                {"type": "Button", "fields": {"onClick": [
                    {"target": "Table", "component": "Recorder", "operation": "AddInt", "argument": 2}]}}]},
            {"name": "Cover", "template": "Button", "position": [480, 230, 0], "components": [
                {"type": "RectTransform", "fields": {"size": [100, 100]}}, {"type": "Image"},
                {"type": "Button", "fields": {"onClick": [
                    {"target": "Table", "component": "Recorder", "operation": "AddInt", "argument": 3}]}}]},
            {"name": "Shield", "template": "Button", "position": [160, 220, 0], "components": [
                {"type": "RectTransform", "fields": {"size": [60, 40]}}, {"type": "Image"},
                {"type": "Button", "fields": {"interactable": false, "onClick": [
                    {"target": "Table", "component": "Recorder", "operation": "AddInt", "argument": 4}]}}]},
            {"name": "Hidden", "template": "Button", "position": [480, 40, 0], "active": false,
             "components": [{"type": "RectTransform"}, {"type": "Image"},
                {"type": "Button", "fields": {"onClick": [
                    {"target": "Table", "component": "Recorder", "operation": "AddInt", "argument": 5}]}}]},
            {"name": "Off", "template": "Button", "position": [160, 40, 0], "components": [
                {"type": "RectTransform"}, {"type": "Image"},
                {"type": "Button", "enabled": false, "fields": {"onClick": [
                    {"target": "Table", "component": "Recorder", "operation": "AddInt", "argument": 6}]}}]}
        ]}
    ]
})";

// Twenty frames make a second, so script times such as 0.1 and 0.2 lie two frames apart.
constexpr float kFrame = 0.05f;

class ButtonTest : public ::testing::Test {
protected:
    // The registry is filled once per fixture, apart from SetUp, because SetUp can run several
    // times in one test and should not register the types again.
    ButtonTest() {
        RegisterUiComponents(registry);
        scene_test::RegisterTestComponents(registry);
    }

    // Replaces any earlier scene, which is destroyed with its objects. The recorder pointer is
    // therefore looked up again, and button references taken before this call are no longer valid.
    void SetUp() override {
        SceneLoad load = LoadSceneFromString(kMenu, "menu.json", registry);
        ASSERT_TRUE(load) << ::testing::PrintToString(load.errors);
        scene = std::move(load.scene);
        recorder = scene->FindByPath("Table")->GetComponent<Recorder>();
        // Gives the canvas its screen size before the first tick, which the tests that tick
        // without calling Frame rely on.
        InputFrame screen;
        screen.screenSize = {640.0f, 360.0f};
        scene->SetInput(screen);
    }

    // The path must name an object that has a Button, since both lookups are dereferenced
    // unchecked.
    Button& ButtonAt(const char* path) { return *scene->FindByPath(path)->GetComponent<Button>(); }

    // Plays the script frame by frame for a second and a half.
    std::vector<std::string> Play(const char* script) {
        // A script line holds the time, the action, the finger number and, for down and move, the
        // position: "0.1 down 0 160 180".
        const InputScript touches = ParseInputScript(script, "touches.txt");
        // EXPECT is used because ASSERT needs a function returning void.
        EXPECT_TRUE(touches.Ok()) << touches.error;
        ScriptedInputSource source(touches.events, {640.0f, 360.0f});
        // Thirty frames of 0.05 s; the last event in the scripts below is at 0.4 s, well inside
        // that.
        RunHeadless(*scene, &source, {30, kFrame});
        return recorder->calls;
    }

    // One frame of the given touches.
    void Frame(std::vector<Touch> touches) {
        InputFrame input;
        input.screenSize = {640.0f, 360.0f};
        input.touches = std::move(touches);
        // Input is set before the tick so that this very tick sees the touches.
        scene->SetInput(input);
        scene->Tick(kFrame);
    }

    ComponentRegistry registry;
    std::unique_ptr<Scene> scene;
    // Points into scene, which owns the component.
    Recorder* recorder = nullptr;
};

TEST_F(ButtonTest, TouchesClickOnlyWhenTheyBeginAndEndOnTheSameLiveButton) {
    struct Case {
        const char* what;
        const char* script;
        std::vector<std::string> calls;
    };
    // Positions are centres with y upwards. Play covers x 60 to 260 and y 130 to 230, so a tap at
    // (60, 130) is on its corner and still counts. Cover spans y 180 to 280, so (480, 215) hits it
    // while (480, 140) hits only Back. Shield spans y 200 to 240 and swallows (160, 225) though it
    // cannot be clicked. With two fingers the calls follow the order of release: finger 1 on Back
    // first, then finger 0 on Play.
    const Case cases[] = {
        {"a tap on Play", "0.1 down 0 160 180\n0.2 up 0", {"AddInt 1"}},
        {"a tap on an edge of Play", "0.1 down 0 60 130\n0.2 up 0", {"AddInt 1"}},
        {"a tap on Back below Cover", "0.1 down 0 480 140\n0.2 up 0", {"AddInt 2"}},
        {"a tap where Cover lies over Back", "0.1 down 0 480 215\n0.2 up 0", {"AddInt 3"}},
        {"a tap where Shield lies over Play", "0.1 down 0 160 225\n0.2 up 0", {}},
        {"begins outside, ends on Play", "0.1 down 0 10 10\n0.2 move 0 160 180\n0.3 up 0", {}},
        {"begins on Play, ends outside", "0.1 down 0 160 180\n0.2 move 0 10 10\n0.3 up 0", {}},
        {"begins on Play, ends on Back", "0.1 down 0 160 180\n0.2 move 0 480 140\n0.3 up 0", {}},
        {"leaves Play and comes back",
         "0.1 down 0 160 180\n0.2 move 0 10 10\n"
         "0.3 move 0 150 170\n0.4 up 0",
         {"AddInt 1"}},
        {"a tap on an inactive button", "0.1 down 0 480 40\n0.2 up 0", {}},
        {"a tap on a disabled button", "0.1 down 0 160 40\n0.2 up 0", {}},
        {"a press and release within one frame", "0.11 down 0 160 180\n0.12 up 0", {"AddInt 1"}},
        {"two fingers on two buttons",
         "0.1 down 0 160 180\n0.1 down 1 480 140\n0.3 up 1\n0.4 up 0",
         {"AddInt 2", "AddInt 1"}},
    };
    for (const Case& c : cases) {
        // Also gives an empty call list, so clicks from one case do not count in the next.
        SetUp(); // a fresh menu for each case
        EXPECT_EQ(Play(c.script), c.calls) << c.what;
    }
}

TEST_F(ButtonTest, AButtonMadeNonInteractableWhileHeldDoesNotClick) {
    Frame({{0, TouchPhase::Began, {160.0f, 180.0f}}});
    // The touch goes on to end on Play, where it began, so the changed flag alone has to prevent
    // the click.
    ButtonAt("Menu/Play").SetInteractable(false);
    Frame({{0, TouchPhase::Stationary, {160.0f, 180.0f}}});
    Frame({{0, TouchPhase::Ended, {160.0f, 180.0f}}});
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(ButtonTest, ACancelledTouchDoesNotClick) {
    Frame({{0, TouchPhase::Began, {160.0f, 180.0f}}});
    Frame({{0, TouchPhase::Cancelled, {160.0f, 180.0f}}});
    // Reuses finger 0. If the cancelled press on Play were still remembered for that number,
    // ending there would now click.
    Frame({{0, TouchPhase::Began, {10.0f, 10.0f}}});
    Frame({{0, TouchPhase::Ended, {160.0f, 180.0f}}});
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(ButtonTest, TouchesShowTheButtonPressedOrHighlighted) {
    Button& play = ButtonAt("Menu/Play");
    Frame({});
    EXPECT_EQ(play.State(), ButtonState::Normal);

    Frame({{0, TouchPhase::Began, {160.0f, 180.0f}}});
    EXPECT_EQ(play.State(), ButtonState::Pressed);
    // A copy taken now serves for the later comparisons, as the colours are not changed in this
    // test.
    const ColorBlock colors = play.Colors();
    EXPECT_EQ(play.TargetGraphic()->Tint(), colors.pressedColor) << "a fade of 0 is at once";
    // The tint multiplies the image's own colour, which the menu sets to (1, 0.5, 0.5, 1) for
    // Play, and does not replace it.
    EXPECT_EQ(play.TargetGraphic()->DrawColor(),
              Color(1.0f, 0.5f, 0.5f, 1.0f) * colors.pressedColor);

    // Sliding off drops the pressed look, but the press is kept: coming back in the next frame
    // shows Pressed again.
    Frame({{0, TouchPhase::Moved, {10.0f, 10.0f}}});
    EXPECT_EQ(play.State(), ButtonState::Normal);
    // (480, 140) lies below Cover's lower edge at 180, so finger 1 presses Back itself.
    Frame({{0, TouchPhase::Moved, {160.0f, 180.0f}}, {1, TouchPhase::Began, {480.0f, 140.0f}}});
    EXPECT_EQ(play.State(), ButtonState::Pressed);
    EXPECT_EQ(ButtonAt("Menu/Back").State(), ButtonState::Pressed);

    // Finger 0 clicks Play by lifting there. In the same frame finger 1, which began on Back,
    // slides onto Play below Shield's edge at 200, and can only highlight it.
    Frame({{0, TouchPhase::Ended, {160.0f, 180.0f}}, {1, TouchPhase::Moved, {160.0f, 170.0f}}});
    EXPECT_EQ(play.State(), ButtonState::Highlighted) << "over it, but it began elsewhere";
    EXPECT_EQ(play.TargetGraphic()->Tint(), colors.highlightedColor);
    EXPECT_EQ(ButtonAt("Menu/Back").State(), ButtonState::Normal);

    Frame({{1, TouchPhase::Ended, {160.0f, 170.0f}}});
    EXPECT_EQ(play.State(), ButtonState::Normal);
    EXPECT_EQ(play.TargetGraphic()->Tint(), colors.normalColor);
    // One entry from finger 0; finger 1 lifted over Play too, but a touch that began on Back
    // clicks neither button.
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"AddInt 1"});
}

// Blends component by component, alpha included: t = 0 gives a, 1 gives b and 0.5 the midpoint.
Color Mix(Color a, Color b, float t) {
    return glm::mix(a, b, t);
}

// Compares with a small tolerance, because a fade summed over several ticks does not land on exact
// floats.
void ExpectNear(Color actual, Color expected, const char* when) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << when << ", component " << i;
    }
}

TEST_F(ButtonTest, TheTintFadesToTheNewColourOverTheFadeDuration) {
    Button& play = ButtonAt("Menu/Play");
    // Lets the button start on its normal colour, so that the change below is a fade and not a
    // first showing.
    scene->Tick(kFrame);
    const Color white(1.0f);
    const Color blue(0.0f, 0.0f, 1.0f, 1.0f);
    ColorBlock colors = play.Colors();
    colors.normalColor = blue;
    colors.fadeDuration = 1.0f;
    // Starts the fade without moving the tint, which changes only as time passes in Tick.
    play.SetColors(colors);
    ExpectNear(play.TargetGraphic()->Tint(), white, "when set");

    // Two ticks of 0.25 s cover half of the 1 s fade.
    scene->Tick(0.25f);
    scene->Tick(0.25f);
    ExpectNear(play.TargetGraphic()->Tint(), Mix(white, blue, 0.5f), "half-way");
    play.SetColors(colors);
    ExpectNear(play.TargetGraphic()->Tint(), Mix(white, blue, 0.5f),
               "the same block again does not restart the fade");

    scene->Tick(0.25f);
    scene->Tick(0.25f);
    // This is where a restarted fade would show: having set out again from the midpoint, it would
    // be only three quarters of the way to blue after this half second.
    ExpectNear(play.TargetGraphic()->Tint(), blue, "at the end");
    // Time past the end must not carry the tint beyond blue.
    scene->Tick(0.25f);
    ExpectNear(play.TargetGraphic()->Tint(), blue, "after the end");
}

TEST_F(ButtonTest, ANonInteractableButtonShowsItsDisabledColour) {
    Button& shield = ButtonAt("Menu/Shield");
    Button& play = ButtonAt("Menu/Play");
    ColorBlock colors = play.Colors();
    colors.fadeDuration = 0.4f;
    // Set before the first tick, so only Play gets the 0.4 s fade; Shield keeps the template's 0.
    play.SetColors(colors);
    scene->Tick(kFrame);
    EXPECT_EQ(shield.TargetGraphic()->Tint(), shield.Colors().disabledColor)
        << "shown at once when it starts";
    EXPECT_EQ(play.TargetGraphic()->Tint(), colors.normalColor);

    play.SetInteractable(false);
    // 0.2 s of the 0.4 s fade, hence the factor 0.5.
    scene->Tick(0.2f);
    ExpectNear(play.TargetGraphic()->Tint(), Mix(colors.normalColor, colors.disabledColor, 0.5f),
               "half-way to disabled");
    // Turning back in mid-fade starts a new full-length fade from the current tint. After 0.2 s it
    // has covered half of the remaining way, leaving a quarter of the disabled colour; the last
    // 0.2 s finishes it.
    play.SetInteractable(true);
    scene->Tick(0.2f);
    ExpectNear(play.TargetGraphic()->Tint(),
               Mix(Mix(colors.normalColor, colors.disabledColor, 0.5f), colors.normalColor, 0.5f),
               "half-way back from where it was");
    scene->Tick(0.2f);
    ExpectNear(play.TargetGraphic()->Tint(), colors.normalColor, "back");
}

TEST_F(ButtonTest, ADeactivatedButtonLosesItsTintAndShowsItsStateWhenBack) {
    Button& shield = ButtonAt("Menu/Shield");
    scene->Tick(kFrame);
    shield.Owner().SetActive(false);
    // A tint of 1 leaves the image's own colour unchanged. It is checked without a tick, so
    // deactivating has to reset it at once, and activating has to bring the disabled colour back
    // just as directly.
    EXPECT_EQ(shield.TargetGraphic()->Tint(), Color(1.0f));
    shield.Owner().SetActive(true);
    EXPECT_EQ(shield.TargetGraphic()->Tint(), shield.Colors().disabledColor);
}

} // namespace
} // namespace engine
