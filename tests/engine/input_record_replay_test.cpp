/*
 * Plays one scripted input session through the headless loop, once directly, once through a
 * recorder and once from the file the recorder wrote, and compares the frames as exact text. The
 * recorder wraps another source: it hands that source's frames on and writes their events between
 * leading comments, which name seed, scene, build and screen, and a last line with counts and a
 * checksum. A replay reads the file twice, as a header and as a script, and checks the two against
 * each other before it plays. The later tests cover what goes wrong on the way: paths that cannot
 * be written, input a script cannot hold, malformed headers, edited events and a recording that
 * grows too big.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/recording_header.h"
#include "engine/input/recording_input_source.h"
#include "engine/input/script_file.h"
#include "engine/input/scripted_input_source.h"
#include "engine/platform/headless_loop.h"

namespace engine {
namespace {

// Taps, drags, a swipe that lifts mid-frame, a finger lifted and pressed again between
// two frames while another holds, shakes and keys; times fall between frames.
constexpr const char* kSession = R"(
0.005 down 0 100 100
0.010 up 0
0.05  down 1 300.25 200
0.07  move 1 310.5 201
0.09  move 1 333.3 205.7
0.12  up 1
0.20  down 2 500 500
0.21  move 2 560 520
0.225 move 2 700.1 560
0.228 up 2
0.30  down 3 50 50
0.31  down 0 900 100
0.355 up 0
0.36  down 0 910 120
0.40  up 0
0.41  move 3 60 45
0.42  up 3
0.5   accel 0.5 -0.25 -3
0.51  accel 0 0 -1
0.6   accel 0.123456789 0.2 -2.7
0.7   accel 0 0 -1
0.75  key w
0.751 key i
0.8   key escape
)";

constexpr long kFrames = 60;
// In order: seed, scene hash, build. The header tests below expect these same three values back
// from the file.
const RecordedSession kSessionTies{7, "5c1f00d2e4a7b390", "v1-2-g1a2b3c"};
const glm::vec2 kScreen{1280.0f, 720.0f};

// "%a" prints the binary value without rounding, so 0.5 gives 0x1p-1 and two unequal numbers never
// share a text. std::to_string would keep six decimals and hide a recording that turned
// 0.123456789 into 0.123457. Floats widen to double exactly, so they lose nothing here either.
std::string Hex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Every field of a frame, exactly.
std::string Describe(const InputFrame& frame) {
    // Touches are written in list order, so two frames with the same touches in another order
    // count as different.
    std::string text;
    for (const Touch& touch : frame.touches) {
        text += "touch " + std::to_string(touch.fingerId) + " phase " +
                std::to_string(static_cast<int>(touch.phase)) + " at " + Hex(touch.position.x) +
                "," + Hex(touch.position.y) + " moved " + Hex(touch.deltaPosition.x) + "," +
                Hex(touch.deltaPosition.y) + " in " + Hex(touch.deltaTime) + "; ";
    }
    text += "accel " + Hex(frame.acceleration.x) + "," + Hex(frame.acceleration.y) + "," +
            Hex(frame.acceleration.z) + "; keys";
    for (const std::string& key : frame.keysPressed) {
        text += " " + key;
    }
    return text + "; screen " + Hex(frame.screenSize.x) + "," + Hex(frame.screenSize.y);
}

// Passes frames on and keeps a description of each.
class Capture : public InputSource {
public:
    explicit Capture(InputSource& inner) : inner_(inner) {}
    InputFrame Poll(double frameTime, float deltaTime) override {
        // The description is taken from the very frame that is handed on, so it shows what the
        // loop receives from inner_.
        InputFrame frame = inner_.Poll(frameTime, deltaTime);
        frames.push_back(Describe(frame));
        return frame;
    }
    std::vector<std::string> frames;

private:
    // Not owned: the wrapped source must outlive this object.
    InputSource& inner_;
};

// The frames a game sees from source over kFrames frames of the headless loop.
std::vector<std::string> Play(InputSource& source) {
    // Polling moves the source along its timeline, so a second run needs a fresh source. That is
    // why the tests call SessionSource again instead of reusing one.
    Scene scene;
    Capture capture(source);
    RunHeadless(scene, &capture, HeadlessRun{.frames = kFrames});
    return capture.frames;
}

// EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and so cannot stand in
// a function that returns one.
ScriptedInputSource SessionSource() {
    const InputScript script = ParseInputScript(kSession, "session.txt");
    EXPECT_TRUE(script.Ok()) << script.error;
    return ScriptedInputSource(script.events, kScreen);
}

// The folder is shared by the tests, so each caller picks a file name of its own.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / name;
}

void ExpectSameFrames(const std::vector<std::string>& actual,
                      const std::vector<std::string>& expected) {
    // Different lengths end this helper here, before the loop could index past the shorter list.
    // The calling test still goes on. Frames are numbered from 1 in the messages.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i], expected[i]) << "frame " << i + 1;
    }
}

TEST(InputRecordReplayTest, ReplayingARecordingGivesTheSameFrames) {
    ScriptedInputSource direct = SessionSource();
    const std::vector<std::string> original = Play(direct);

    const std::filesystem::path path = TempPath("session_recording.txt");
    ScriptedInputSource session = SessionSource();
    std::vector<std::string> recorded;
    {
        // The inner block ends the recorder's life before the file is read. Finish is called by
        // hand so that its result can be checked; the last line, with the frame count read below,
        // has to be in place by then.
        RecordingInputSource recorder(session, path, kSessionTies);
        recorded = Play(recorder);
        EXPECT_TRUE(recorder.Finish());
    }
    // Recording must not change play: the frames seen through the recorder equal those of the bare
    // source.
    ExpectSameFrames(recorded, original);

    const RecordingHeader header = ReadRecordingHeader(path);
    ASSERT_TRUE(header.Ok()) << header.error;
    EXPECT_EQ(header.seed, std::optional<std::uint64_t>(7));
    EXPECT_EQ(header.sceneHash, std::optional<std::string>("5c1f00d2e4a7b390"));
    EXPECT_EQ(header.build, std::optional<std::string>("v1-2-g1a2b3c"));
    EXPECT_EQ(header.screenSize, std::optional<glm::vec2>(kScreen));
    EXPECT_EQ(header.frames, std::optional<long>(kFrames));
    // An empty string means that nothing speaks against a replay; otherwise the text is the reason
    // to refuse it.
    EXPECT_EQ(CheckRecordingSession(header, kSessionTies, "rec.txt"), "");

    const InputScript script = LoadInputScript(path);
    ASSERT_TRUE(script.Ok()) << script.error;
    EXPECT_EQ(CheckRecordingComplete(header, script.events.size(), "rec.txt"), "");
    // The screen comes from the file, not from kScreen, so the frames below match only if the
    // recording carried it.
    ScriptedInputSource replay(script.events, *header.screenSize);
    ExpectSameFrames(Play(replay), original);
}

struct Unwritable {
    const char* name;
    std::filesystem::path path;
    bool needsPath; // the path is a device that must exist here
};

// gtest finds this by argument type and uses it to show the parameter; without it a failure would
// print the raw bytes of the struct.
void PrintTo(const Unwritable& unwritable, std::ostream* out) {
    *out << unwritable.name;
}

class InputRecordFailureTest : public ::testing::TestWithParam<Unwritable> {};

TEST_P(InputRecordFailureTest, IsReportedOnceAndPlayGoesOn) {
    const std::filesystem::path& path = GetParam().path;
    // The missing folder has needsPath false: its absence is the very thing under test, so it must
    // not lead to a skip.
    if (GetParam().needsPath && !std::filesystem::exists(path)) {
        GTEST_SKIP() << path << " does not exist here";
    }
    ScriptedInputSource direct = SessionSource();
    const std::vector<std::string> original = Play(direct);

    // Made before the recorder, so that a message logged while the file is being opened is caught
    // too.
    LogCapture log;
    ScriptedInputSource session = SessionSource();
    RecordingInputSource recorder(session, path, kSessionTies);
    // Play must come out complete although nothing can be recorded.
    ExpectSameFrames(Play(recorder), original);
    EXPECT_FALSE(recorder.Ok());
    // One message for the whole run, although the recorder was polled kFrames times.
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{
                  path.string() + ": cannot write the input recording; play goes on unrecorded"});
}

// The lambda turns name into the end of the test's name, so a name may hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, InputRecordFailureTest,
    ::testing::Values(Unwritable{"missingFolder", TempPath("no_such_folder/recording.txt"), false},
                      // Opens fine; every write fails as on a full disk.
                      Unwritable{"fullDevice", "/dev/full", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Any source may name keys; a name a script cannot hold would spoil the whole file.
// A script also holds one screen size only.
TEST(InputRecordLimitsTest, WhatAScriptCannotHoldIsLeftOutWithOneWarning) {
    // Polled at 1/60, 2/60 and 3/60 s. The first time, about 0.017, is below 0.02 and keeps the
    // frame's default screen size; the other two, about 0.033 and 0.05, report the turned one.
    struct Keys : InputSource {
        InputFrame Poll(double frameTime, float) override {
            InputFrame frame;
            frame.keysPressed = {"left shift", "w", "#", ""};
            if (frameTime > 0.02) {
                frame.screenSize = {1080.0f, 1920.0f};
            }
            return frame;
        }
    } keys;
    const std::filesystem::path path = TempPath("keys_recording.txt");
    LogCapture log;
    {
        // Finish is not called here: leaving the block has to complete the file, which is read
        // back below.
        RecordingInputSource recorder(keys, path, kSessionTies);
        for (int frame = 1; frame <= 3; ++frame) {
            recorder.Poll(frame / 60.0, 1.0f / 60.0f);
        }
    }
    const std::string key = path.string() + ": key \"";
    const std::string out = "\" cannot be written and is left out";
    // Three frames bring the same three bad names, yet each name is warned about once, and the
    // size that changes in frame 2 stays changed in frame 3 without a second warning. The third
    // text, key + out, is the empty name, shown as "".
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  key + "left shift" + out, key + "#" + out, key + out,
                  path.string() +
                      ": the screen size changed while recording; a replay keeps 1920 x 1080"}));
    EXPECT_EQ(ReadRecordingHeader(path).screenSize, std::optional<glm::vec2>({1920.0f, 1080.0f}));
    const InputScript script = LoadInputScript(path);
    ASSERT_TRUE(script.Ok()) << script.error;
    // Of four keys a frame only "w" can be written, so three frames leave three events.
    ASSERT_EQ(script.events.size(), 3u);
    for (const InputEvent& event : script.events) {
        EXPECT_EQ(event.key, "w");
    }
}

// One text and what its header must give. When error is not empty, seed and screen are expected
// empty as well.
struct HeaderCase {
    const char* name;
    const char* text;
    std::optional<std::uint64_t> seed;
    std::optional<glm::vec2> screen;
    std::string error;
};

void PrintTo(const HeaderCase& header, std::ostream* out) {
    *out << header.name;
}

class RecordingHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(RecordingHeaderTest, ReadsTheLeadingComments) {
    const HeaderCase& expected = GetParam();
    const RecordingHeader header = ParseRecordingHeader(expected.text, "rec.txt");
    EXPECT_EQ(header.error, expected.error);
    EXPECT_EQ(header.seed, expected.seed);
    EXPECT_EQ(header.screenSize, expected.screen);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RecordingHeaderTest,
    ::testing::Values(
        HeaderCase{"both", "# seed 18446744073709551615\r\n#screen 800 600.5\n0.1 key w",
                   18446744073709551615u, glm::vec2(800.0f, 600.5f), ""},
        HeaderCase{"handWritten", "# a tap\n\n0.1 down 0 1 1\n0.2 up 0", std::nullopt, std::nullopt,
                   ""},
        HeaderCase{"onlyBeforeTheEvents", "0.1 key w\n# seed 5", std::nullopt, std::nullopt, ""},
        HeaderCase{"badSeed", "# seed 5\n# seed -1\n", std::nullopt, std::nullopt,
                   "rec.txt:2: expected \"# seed N\" with N a whole number 0 or more, got "
                   "\"# seed -1\""},
        HeaderCase{"badScreen", "# screen 800 0", std::nullopt, std::nullopt,
                   "rec.txt:1: expected \"# screen WIDTH HEIGHT\" in pixels above 0, up to "
                   "16384, got \"# screen 800 0\""},
        HeaderCase{"hugeScreen", "# screen 800 1e9", std::nullopt, std::nullopt,
                   "rec.txt:1: expected \"# screen WIDTH HEIGHT\" in pixels above 0, up to "
                   "16384, got \"# screen 800 1e9\""},
        HeaderCase{"endWithoutFrames", "0.1 key w\n# events 1", std::nullopt, std::nullopt,
                   "rec.txt:2: expected \"# events N frames F checksum HEX\" with N and F whole "
                   "numbers 0 or more, got \"# events 1\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A recording ties itself to its scene and build, and its events to its last line.
TEST(RecordingCheckTest, AReplayRefusesAnotherSessionAndEditedEvents) {
    const std::string events = "0.1 down 0 10 20\n0.2 move 0 11 20\n0.3 up 0\n";
    // The checksum is chained: each line, without its line break, is added to the sum of those
    // before it.
    std::uint64_t sum = kChecksumStart;
    for (std::string_view line : {"0.1 down 0 10 20", "0.2 move 0 11 20", "0.3 up 0"}) {
        sum = EventsChecksum(sum, line);
    }
    const std::string head = SessionLines(kSessionTies) + ScreenLine(kScreen) + "\n";
    // The file always names kSessionTies, so session stands for the one trying to replay it. Both
    // parsers must accept the text, which leaves the refusal to the two checks. Completeness comes
    // first, so a damaged file is reported as damaged whatever session it meets.
    const auto check = [&](const std::string& body, const std::string& end,
                           const RecordedSession& session) {
        const RecordingHeader header = ParseRecordingHeader(head + body + end, "rec.txt");
        EXPECT_TRUE(header.Ok()) << header.error;
        const InputScript script = ParseInputScript(head + body + end, "rec.txt");
        EXPECT_TRUE(script.Ok()) << script.error;
        const std::string complete =
            CheckRecordingComplete(header, script.events.size(), "rec.txt");
        return complete.empty() ? CheckRecordingSession(header, session, "rec.txt") : complete;
    };
    // Three events, 20 frames and the checksum of the untouched lines.
    const std::string end = EndLine(3, 20, sum) + "\n";
    EXPECT_EQ(check(events, end, kSessionTies), "");
    struct Case {
        const char* name;
        std::string body;
        std::string end;
        RecordedSession session;
        std::string error;
    };
    const std::string damaged = "rec.txt: the recording is damaged: ";
    // In the first two cases the count agrees with the body, 3 and 3, then 2 and 2, so the
    // checksum alone can tell. In the next two the checksum is wrong as well, but the count is
    // what gets reported. The last two leave the file whole and change one field of the session
    // each.
    const Case cases[] = {
        {"anEditedCoordinate", "0.1 down 0 10 21\n0.2 move 0 11 20\n0.3 up 0\n", end, kSessionTies,
         damaged + "its events are not the ones its checksum was made of"},
        {"aLineLeftOutAndTheCountLowered", "0.1 down 0 10 20\n0.3 up 0\n",
         EndLine(2, 20, sum) + "\n", kSessionTies,
         damaged + "its events are not the ones its checksum was made of"},
        {"moreEventsThanItSays", events + "0.4 key w\n", end, kSessionTies,
         damaged + "it says 3 events and holds 4"},
        {"fewerEventsThanItSays", "0.1 down 0 10 20\n", end, kSessionTies,
         damaged + "it says 3 events and holds 1"},
        {"anotherScene",
         events,
         end,
         {7, "0000000000000001", kSessionTies.build},
         "rec.txt: the recording was made with another scene file (5c1f00d2e4a7b390, this one is "
         "0000000000000001): it would not play the same"},
        {"anotherBuild",
         events,
         end,
         {7, kSessionTies.sceneHash, "v2"},
         "rec.txt: the recording was made with another build (v1-2-g1a2b3c, this one is v2): it "
         "would not play the same"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check(c.body, c.end, c.session), c.error) << c.name;
    }
}

// The recorder stops before a replay would refuse the file: what it holds still replays.
// Near the bound each frame holds one short event, shorter than the last line.
TEST(RecordingCheckTest, ARecordingStopsCleanlyBeforeItOutgrowsAReplay) {
    const std::filesystem::path path = TempPath("busy_recording.txt");
    // The recorder writes beside path until it finishes: Busy watches that file grow.
    const auto partial = [&] {
        // The name must go on with a dot after the full file name, so the finished recording
        // itself does not match. An empty path means there is none.
        for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
            if (entry.path().filename().string().starts_with(path.filename().string() + ".")) {
                return entry.path();
            }
        }
        return std::filesystem::path();
    };
    // A partial file left by a run that broke off would otherwise be found in place of the new
    // one, and its size would never grow.
    while (!partial().empty()) {
        std::filesystem::remove(partial());
    }
    struct Busy : InputSource {
        InputFrame Poll(double, float) override {
            InputFrame frame;
            // Large frames fill the file quickly until fewer than 100000 bytes are left, which is
            // 500 bytes for each of a frame's 200 touches. From there on one key a frame creeps up
            // to the bound, so the stop is tested in small steps.
            if (std::filesystem::file_size(file) + 100000 > kMaxScriptBytes) {
                frame.keysPressed = {"w"};
                return frame;
            }
            for (int finger = 0; finger < 200; ++finger) {
                // down counts as 0 or 1, so x switches between 100 and 101 and the fingers really
                // move from frame to frame.
                frame.touches.push_back(
                    {finger, TouchPhase::Moved, {100.0f + down, 200.0f}, {1.0f, 0.0f}, 0.01f});
            }
            down = !down;
            return frame;
        }
        std::filesystem::path file;
        bool down = false;
    } busy;
    LogCapture log;
    long polled = 0;
    {
        RecordingInputSource recorder(busy, path, kSessionTies);
        // The partial file exists only once the recorder is made, so its path is handed to busy
        // afterwards but before the first Poll, which asks for its size.
        busy.file = partial();
        ASSERT_FALSE(busy.file.empty());
        // The recorder's own message ends the loop. The frame that set it off is counted in polled
        // but not written, hence polled - 1 below.
        while (log.Lines().empty()) {
            recorder.Poll(++polled / 60.0, 1.0f / 60.0f);
        }
        // Stopping early is not a failure: the file is still completed.
        EXPECT_TRUE(recorder.Finish());
    }
    // The bound holds for the whole file, last line included, so the recorder has to keep room for
    // that line while it writes events.
    EXPECT_LE(std::filesystem::file_size(path), kMaxScriptBytes);
    const RecordingHeader header = ReadRecordingHeader(path);
    ASSERT_TRUE(header.Ok()) << header.error;
    ASSERT_EQ(header.frames, std::optional<long>(polled - 1));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{path.string() + ": the recording stops at " +
                                                    std::to_string(polled - 1) +
                                                    " frames, before it grows past the 64 MiB a "
                                                    "replay reads"});
    const InputScript script = LoadInputScript(path);
    ASSERT_TRUE(script.Ok()) << script.error;
    EXPECT_EQ(CheckRecordingComplete(header, script.events.size(), path.string()), "");
    // The file is close to 64 MiB, too much to leave in the temporary folder.
    std::filesystem::remove(path);
}

TEST(RecordingHeaderFileTest, AnUnreadableFileIsNamed) {
    const std::filesystem::path missing = TempPath("no_such_recording.txt");
    // No line was read, so the message has the path alone, without the line number that the parse
    // errors carry.
    EXPECT_EQ(ReadRecordingHeader(missing).error,
              missing.string() + ": cannot read the input script");
    EXPECT_FALSE(ReadRecordingHeader(::testing::TempDir()).Ok()) << "a folder is no script";
}

} // namespace
} // namespace engine
