/*
 * Plays short scripts through ScriptedInputSource and checks what each polled frame reports. Every
 * test polls with a rising clock, since a source moves forward through its events: a key shows in
 * one frame, while an acceleration stays until another event replaces it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_script.h"
#include "engine/input/scripted_input_source.h"

namespace engine {
namespace {

// Uses EXPECT_TRUE because the ASSERT macros return without a value, which a function with a
// result cannot do.
ScriptedInputSource SourceFor(const char* text) {
    const InputScript script = ParseInputScript(text, "test.txt");
    EXPECT_TRUE(script.Ok()) << script.error;
    return ScriptedInputSource(script.events);
}

TEST(ScriptedInputSourceTest, AccelerationHoldsUntilChanged) {
    // Polls fall at 0.1 to 0.5 s, so frame 1 precedes both events and shows the resting value.
    // Frame 3 has no event and repeats frame 2.
    ScriptedInputSource source = SourceFor("0.2 accel 0.5 -0.25 -2\n0.4 accel 0 0 -1");
    std::vector<glm::vec3> seen;
    for (int frame = 1; frame <= 5; ++frame) {
        seen.push_back(source.Poll(0.1 * frame, 0.1f).acceleration);
    }
    const glm::vec3 rest{0.0f, 0.0f, -1.0f};
    const glm::vec3 shaken{0.5f, -0.25f, -2.0f};
    EXPECT_EQ(seen, (std::vector<glm::vec3>{rest, shaken, shaken, rest, rest}));
}

TEST(ScriptedInputSourceTest, KeysLastOneFrameEach) {
    // The key at 0.25 s lies between two polls and must wait for the one at 0.3 s.
    ScriptedInputSource source = SourceFor("0.1 key w\n0.1 key escape\n0.25 key i");
    const InputFrame first = source.Poll(0.1, 0.1f);
    EXPECT_EQ(first.keysPressed, (std::vector<std::string>{"w", "escape"}));
    EXPECT_TRUE(first.KeyPressed("escape"));
    EXPECT_FALSE(first.KeyPressed("i"));
    EXPECT_TRUE(source.Poll(0.2, 0.1f).keysPressed.empty());
    EXPECT_EQ(source.Poll(0.3, 0.1f).keysPressed, (std::vector<std::string>{"i"}));
    EXPECT_TRUE(source.Poll(0.4, 0.1f).keysPressed.empty());
}

TEST(ScriptedInputSourceTest, ScreenSizeDefaultsToFullHdAndCanBeGiven) {
    EXPECT_EQ(ScriptedInputSource({}).Poll(0.1, 0.1f).screenSize, glm::vec2(1920.0f, 1080.0f));
    EXPECT_EQ(ScriptedInputSource({}, {800.0f, 600.0f}).Poll(0.1, 0.1f).screenSize,
              glm::vec2(800.0f, 600.0f));
}

// The loop adds float frame times into a double clock; fifty frames of 0.02 s come to
// just under 1 s, and an event written at 1 s still belongs to the fiftieth frame.
TEST(ScriptedInputSourceTest, EventAppliesAtTheFirstFrameAtOrAfterItsTime) {
    // The second key bounds the tolerance from above: frame 50 is at about 1 s, so b at 1.01 s
    // must wait for frame 51.
    ScriptedInputSource source = SourceFor("1 key a\n1.01 key b");
    double clock = 0.0;
    std::vector<std::string> keyFrames;
    for (int frame = 1; frame <= 52; ++frame) {
        // The float literal widens to a double slightly below 0.02, which is where the shortfall
        // comes from.
        clock += 0.02f;
        for (const std::string& key : source.Poll(clock, 0.02f).keysPressed) {
            keyFrames.push_back(key + "@" + std::to_string(frame));
        }
    }
    EXPECT_EQ(keyFrames, (std::vector<std::string>{"a@50", "b@51"}));
}

TEST(ScriptedInputSourceTest, EventsBuiltInCodeNeedNoOrder) {
    // These events bypass the sorting in ParseInputScript, so the source has to deliver the second
    // entry first by itself.
    std::vector<InputEvent> events(2);
    events[0] = {.time = 0.2, .kind = InputEvent::Kind::Key, .key = "late"};
    events[1] = {.time = 0.1, .kind = InputEvent::Kind::Key, .key = "early"};
    ScriptedInputSource source(events);
    EXPECT_EQ(source.Poll(0.1, 0.1f).keysPressed, (std::vector<std::string>{"early"}));
    EXPECT_EQ(source.Poll(0.2, 0.1f).keysPressed, (std::vector<std::string>{"late"}));
}

} // namespace
} // namespace engine
