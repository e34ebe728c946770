/*
 * Checks that script text becomes timed input events, and that a faulty script becomes one error
 * message and no events. Literal text goes through ParseInputScript with a made-up source name,
 * which then heads any error; fixture files go through LoadInputScript, where the path takes that
 * place. Faulty lines sit in a value table, and one parameterized test wraps each in an otherwise
 * good script. The fixtures are found through TF_SOURCE_DIR, which the build has to define.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input_script.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// Ends in a slash so that a file name can be appended directly; the last test also passes it
// alone, as a path that is a directory.
const std::string kFixtures = std::string(TF_SOURCE_DIR) + "/tests/fixtures/input/";

TEST(InputScriptTest, ReadsEveryVerbAndSkipsCommentsAndBlankLines) {
    // Mixes CRLF and LF endings, leading blanks and a tab, and leaves the last line without a
    // newline. Of the eight lines, three hold no event, which leaves five.
    const InputScript script = ParseInputScript("# warm-up\r\n"
                                                "\n"
                                                "0   down 7 100.5 -20\r\n"
                                                "\t0.25 move 7 1e2 3 # halfway\n"
                                                "   \n"
                                                "0.5 up 7\n"
                                                "2 accel 0.1 -0.2 -1.5\n"
                                                "2 key escape#quit",
                                                "all.txt");
    ASSERT_TRUE(script.Ok()) << script.error;
    // An assertion, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(script.events.size(), 5u);
    const InputEvent& down = script.events[0];
    EXPECT_EQ(down.kind, Kind::Down);
    EXPECT_EQ(down.time, 0.0);
    EXPECT_EQ(down.fingerId, 7);
    EXPECT_EQ(down.position, glm::vec2(100.5f, -20.0f));
    EXPECT_EQ(script.events[1].kind, Kind::Move);
    EXPECT_EQ(script.events[1].time, 0.25);
    EXPECT_EQ(script.events[1].position, glm::vec2(100.0f, 3.0f));
    EXPECT_EQ(script.events[2].kind, Kind::Up);
    EXPECT_EQ(script.events[2].fingerId, 7);
    EXPECT_EQ(script.events[3].kind, Kind::Accel);
    // Exact comparison: each number has to parse to the same float as the literal here, with no
    // tolerance.
    EXPECT_EQ(script.events[3].acceleration, glm::vec3(0.1f, -0.2f, -1.5f));
    EXPECT_EQ(script.events[4].kind, Kind::Key);
    // A # ends the line's content even with no blank before it, so "escape#quit" names the key
    // "escape".
    EXPECT_EQ(script.events[4].key, "escape");
}

TEST(InputScriptTest, SortsByTimeKeepingTheOrderOfEqualTimes) {
    // Both lines at 1 s must stay in written order, a1 before a2; a sort that is not stable could
    // swap them.
    const InputScript script =
        ParseInputScript("3 key c\n1 key a1\n2 key b\n1 key a2\n0 key z", "order.txt");
    ASSERT_TRUE(script.Ok()) << script.error;
    std::string keys;
    for (const InputEvent& event : script.events) {
        keys += event.key + " ";
    }
    EXPECT_EQ(keys, "z a1 a2 b c ");
}

TEST(InputScriptTest, EmptyScriptHasNoEvents) {
    const InputScript script = ParseInputScript("# nothing yet\n\n", "empty.txt");
    EXPECT_TRUE(script.Ok());
    EXPECT_TRUE(script.events.empty());
}

// One row of the fault table: the faulty line and the tail of the message it must give.
struct BadLine {
    const char* line;
    const char* error; // after "moves.txt:3: "
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine. A failing case then shows the script line instead of the raw bytes of the struct.
void PrintTo(const BadLine& bad, std::ostream* out) {
    *out << '"' << bad.line << '"';
}

class InputScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

// The bad line is the third, after good events that must not survive.
TEST_P(InputScriptErrorTest, NamesFileLineAndWhatWasExpected) {
    const std::string text =
        "0 down 1 200 100\n# comment\n" + std::string(GetParam().line) + "\n1 up 1\n";
    const InputScript script = ParseInputScript(text, "moves.txt");
    EXPECT_FALSE(script.Ok());
    EXPECT_EQ(script.error, "moves.txt:3: " + std::string(GetParam().error));
    EXPECT_TRUE(script.events.empty());
}

// The time is judged first, then the verb, then its fields: "up 1" is faulted for its time, not
// its verb. A wrong field count, trailing letters, nan or a number too large for a float (1e39)
// gives the verb's whole form, while a bad FINGER has its own message. The quoted line comes
// without its indentation and comment.
INSTANTIATE_TEST_SUITE_P(
    Faults, InputScriptErrorTest,
    ::testing::Values(
        BadLine{"0.5 move 1 200", R"(expected "T move FINGER X Y", got "0.5 move 1 200")"},
        BadLine{"  0.5 move 1 200 # comment",
                R"(expected "T move FINGER X Y", got "0.5 move 1 200")"},
        BadLine{"0.5 down 1 2 3 4", R"(expected "T down FINGER X Y", got "0.5 down 1 2 3 4")"},
        BadLine{"0.5 up", R"(expected "T up FINGER", got "0.5 up")"},
        BadLine{"0.5 up 1 2", R"(expected "T up FINGER", got "0.5 up 1 2")"},
        BadLine{"0.5 accel 0 0", R"(expected "T accel AX AY AZ", got "0.5 accel 0 0")"},
        BadLine{"0.5 key", R"(expected "T key NAME", got "0.5 key")"},
        BadLine{"0.5 key left shift", R"(expected "T key NAME", got "0.5 key left shift")"},
        BadLine{"0.5 move 1 20px 30", R"(expected "T move FINGER X Y", got "0.5 move 1 20px 30")"},
        BadLine{"0.5 accel 0 nan -1", R"(expected "T accel AX AY AZ", got "0.5 accel 0 nan -1")"},
        BadLine{"0.5 down 1 1e39 0", R"(expected "T down FINGER X Y", got "0.5 down 1 1e39 0")"},
        BadLine{
            "0.5 up 1.5",
            R"(expected FINGER as a whole number 0 or more in "T up FINGER", got "0.5 up 1.5")"},
        BadLine{
            "0.5 down -1 0 0",
            R"(expected FINGER as a whole number 0 or more in "T down FINGER X Y", got "0.5 down -1 0 0")"},
        BadLine{
            "0.5 move 99999999999 0 0",
            R"(expected FINGER as a whole number 0 or more in "T move FINGER X Y", got "0.5 move 99999999999 0 0")"},
        BadLine{"0.5 jump 1",
                R"(expected down, move, up, accel or key after the time, got "0.5 jump 1")"},
        BadLine{"0.5 UP 1",
                R"(expected down, move, up, accel or key after the time, got "0.5 UP 1")"},
        BadLine{"0.5", R"(expected down, move, up, accel or key after the time, got "0.5")"},
        BadLine{"up 1", R"(expected a time in seconds at the start, got "up 1")"},
        BadLine{"0.5s up 1", R"(expected a time in seconds at the start, got "0.5s up 1")"},
        BadLine{"inf up 1", R"(expected a time in seconds at the start, got "inf up 1")"},
        BadLine{"-0.5 up 1", R"(expected a time of 0 or more, got "-0.5 up 1")"}));

TEST(InputScriptTest, LoadsAFile) {
    const InputScript script = LoadInputScript(kFixtures + "swipe.txt");
    ASSERT_TRUE(script.Ok()) << script.error;
    // Guards the indices 2 and 4 used below.
    ASSERT_EQ(script.events.size(), 6u);
    EXPECT_EQ(script.events[2].position, glm::vec2(620.0f, 330.0f));
    EXPECT_EQ(script.events[4].acceleration, glm::vec3(0.0f, 0.0f, -3.5f));
}

TEST(InputScriptTest, FileErrorsNameThePath) {
    const std::string broken = kFixtures + "missing_field.txt";
    // The fault is on the second line of the fixture, and the path appears exactly as it was
    // passed in.
    EXPECT_EQ(LoadInputScript(broken).error,
              broken + R"(:2: expected "T move FINGER X Y", got "0.2 move 0 480")");

    const std::string absent = kFixtures + "no_such_script.txt";
    EXPECT_EQ(LoadInputScript(absent).error, absent + ": cannot read the input script");
    // A directory can open like a file on some platforms and fail only when read, so it must end
    // in the same error as an absent file.
    EXPECT_EQ(LoadInputScript(kFixtures).error, kFixtures + ": cannot read the input script");
}

} // namespace
} // namespace engine
