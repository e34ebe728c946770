/*
 * Tests the built game and the match runner from outside, as a shell user would: a test builds a
 * command line, runs the program and checks its exit code, its printed text and the files it
 * wrote. RunGame does the running and hands back a GameRun; the small file helpers prepare inputs
 * and read results. State dumps are read as JSON, which lets a test look at single objects or
 * compare whole runs. Tests share the system's temporary folder, so the fixed file names there
 * must differ from test to test, and old outputs are removed where a stale one could pass for new.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <tuple>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The exit code starts at -1, a value no program that ends normally can give here, so a run that
// never set it cannot look like a success.
struct GameRun {
    int exitCode = -1;
    std::string output; // standard output and error together
};

// The command goes through the shell, and tests rely on that: '' in `arguments` becomes an empty
// argument, and `binary` may carry a shell command in front of the program.
GameRun RunGame(const std::string& arguments, const std::string& binary = TF_GAME_BINARY) {
    // CTest runs the cases in parallel: each gets its own log file.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Named after the test alone, so later runs in one test overwrite the log of earlier ones; the
    // text is read into the result before returning.
    const fs::path log = fs::temp_directory_path() / ("tablefootball_" + test + ".log");
    const std::string command = binary + " " + arguments + " > " + log.string() + " 2>&1";
    GameRun run;
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code, so it must be unpacked; a shell ended by
    // a signal counts as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    run.output.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

// Mesa's offscreen driver keeps one-time allocations until exit, which a sanitizer build
// would report as leaks of the game's: for runs that draw a frame.
GameRun RunGameWithoutLeakCheck(const std::string& arguments) {
    const char* before = std::getenv("ASAN_OPTIONS");
    // Copied because the setenv below may make the pointer from getenv invalid. After that
    // `before` only tells whether the variable was set.
    const std::string saved = before ? before : "";
    // This replaces the whole variable, so other sanitizer options from outside do not apply to
    // this one run.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    GameRun run = RunGame(arguments);
    if (before) {
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
    } else {
        // An unset variable is unset again rather than left empty, so later runs in this process
        // see the environment as it was.
        unsetenv("ASAN_OPTIONS");
    }
    return run;
}

std::string Fixture(const std::string& name) {
    return (fs::path(TF_SOURCE_DIR) / "tests" / "fixtures" / "app" / name).string();
}

// Read as raw bytes so that two files can be compared exactly. A file that cannot be opened reads
// as empty text.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& path, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the file is complete before a game
    // started next reads it.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(AppTest, HeadlessRunWritesADumpOfTheFinalState) {
    const fs::path dump = fs::temp_directory_path() / "tablefootball_drop_dump.json";
    // Without this, a dump left by an earlier run could satisfy the checks even if this run wrote
    // none.
    fs::remove(dump);
    const GameRun run = RunGame("--headless --scene " + Fixture("drop.json") +
                                " --frames 120 --dump-state " + dump.string());
    // An assertion, not an expectation: without a good run there is no dump worth parsing, and the
    // output explains why.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 120 frames"), std::string::npos) << run.output;

    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state.at("frame"), 120);
    const auto& objects = state.at("objects");
    const auto ball = std::find_if(objects.begin(), objects.end(),
                                   [](const nlohmann::json& o) { return o.at("path") == "Ball"; });
    // Must stop the test here, because the next check reads through the iterator.
    ASSERT_NE(ball, objects.end());
    // Two seconds after a drop from 1.2 the ball lies on the table top (0.825 + radius).
    EXPECT_NEAR(ball->at("position")[1].get<float>(), 0.8425f, 0.003f);
}

// A missing or broken file makes the parser throw, which GoogleTest reports as a failure of the
// test that called.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Three runs of the same length are compared by their whole final state: one recorded with seed 5,
// its replay, and one with the same input but no seed given.
TEST(AppTest, AReplayOfARecordedSessionEndsInTheSameState) {
    const fs::path dir = fs::temp_directory_path();
    const fs::path recording = dir / "tablefootball_session.txt";
    const std::string common = "--headless --frames 300 --dump-state ";
    const GameRun recorded =
        RunGame(common + (dir / "recorded.json").string() + " --seed 5 --input " +
                Fixture("drags.txt") + " --record " + recording.string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    // No --seed: the replay takes it from the recording.
    const GameRun replayed =
        RunGame(common + (dir / "replayed.json").string() + " --replay " + recording.string());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    // Differs from the recorded run in the seed and in not recording. If its state came out equal,
    // the match between recording and replay would say nothing about the seed being restored.
    const GameRun otherSeed =
        RunGame(common + (dir / "other.json").string() + " --input " + Fixture("drags.txt"));
    ASSERT_EQ(otherSeed.exitCode, 0) << otherSeed.output;

    const nlohmann::json first = ReadJson(dir / "recorded.json");
    EXPECT_EQ(first, ReadJson(dir / "replayed.json"));
    EXPECT_NE(first, ReadJson(dir / "other.json")) << "the seed must matter for this test to";
}

TEST(AppTest, AutoplayPlaysTheShippedTableHeadless) {
    // No goal, so no replay, in these frames: the game time is the frames at 1/60 s.
    const GameRun run = RunGame("--headless --autoplay --seed 1 --frames 480");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay: match time 8.00 s"), std::string::npos) << run.output;
}

// Without a frame count the bot plays until one side has its five goals.
TEST(AppTest, AutoplayPlaysAWholeMatch) {
    const GameRun run = RunGame("--headless --autoplay --seed 4");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The two branches of the pattern are the two possible endings: one side has exactly 5 and the
    // other 0 to 4, with the winner's name tied to the right side.
    EXPECT_TRUE(std::regex_search(
        run.output,
        std::regex("autoplay: blue ([0-4], red 5: the computer|5, red [0-4]: the bot) wins")))
        << run.output;
}

TEST(AppTest, TwoBotsPlayATwoPlayerMatchToFiveGoals) {
    const GameRun run = RunGame("--headless --autoplay --players 2 --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The same two endings as in a one-player match, but here the winner is named by colour, so a
    // line that spoke of the computer or the bot would not match.
    EXPECT_TRUE(std::regex_search(
        run.output, std::regex("autoplay: blue ([0-4], red 5: red|5, red [0-4]: blue) wins")))
        << run.output;
}

TEST(AppTest, BadCommandLinesAndFilesFailWithAClearMessage) {
    // The message is a part of the expected output, not the whole of it, so a case can name just
    // the words that matter.
    struct Case {
        std::string arguments;
        int exitCode;
        std::string message;
    };
    // Exit code 2 stands for a command line that is refused as such, 1 for a file or a frame that
    // cannot be used. So 3841x2160 gives 1: it is within the 16384 that --size takes, but one
    // pixel wider than an offscreen frame may be.
    const Case cases[] = {
        {"--bogus", 2, "unknown option \"--bogus\""},
        {"--frames", 2, "--frames needs a value"},
        {"--frames ten", 2, "--frames expects a whole number of frames, got \"ten\""},
        {"--autoplay --players 3", 2, "--players expects 1 or 2, got \"3\""},
        {"--players 2", 2, "--players 2 picks the two-player game for --autoplay"},
        {"--log-level loud", 2, "--log-level expects info, warning or error, got \"loud\""},
        {"--headless --scene /nonexistent/scene.json", 1, "/nonexistent/scene.json"},
        {"--headless --input /nonexistent/input.txt", 1,
         "/nonexistent/input.txt: cannot read the input script"},
        {"--autoplay --input x.txt", 2,
         "--autoplay makes its own input: leave out --input and --replay"},
        {"--size 1280", 2, "--size expects WIDTHxHEIGHT in pixels, each 1 to 16384, got \"1280\""},
        {"--size 0x720", 2, "got \"0x720\""},
        {"--size 1280x-720", 2, "got \"1280x-720\""},
        {"--size 99999x720", 2, "got \"99999x720\""},
        {"--size 1280x720 --replay x.txt", 2,
         "--replay plays at the screen size it was recorded at: leave out --size"},
        {"--seed 3 --replay x.txt", 2,
         "--replay plays with the seed it was recorded with: leave out --seed"},
        {"--autoplay --replay x.txt", 2,
         "--autoplay makes its own input: leave out --input and --replay"},
        // With a frame count, so that a fault lets a run end instead of playing on.
        {"--headless --frames 1 --dump-state a.json --dump-state b.json", 2,
         "--dump-state is given twice"},
        {"--headless --headless --frames 1", 2, "--headless is given twice"},
        {"--headless --frames 1 --size 3841x2160 --screenshot x.png", 1,
         "no screenshot: a frame of 3841x2160 pixels is larger than the 3840x2160 an offscreen "
         "frame may have"},
    };
    for (const Case& c : cases) {
        const GameRun run = RunGame(c.arguments);
        // Expectations rather than assertions, so one failing case does not hide the ones after
        // it; the arguments are printed to tell which it was.
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                 << run.output;
        // A run that got as far as its frames prints "ran N frames", so the missing word shows
        // that the game stopped before playing.
        EXPECT_EQ(run.output.find("ran "), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

// A frame count past the match's end ends the run with the match, and the last line
// tells how that match ended.
TEST(AppTest, AutoplayWithFramesToSpareEndsWithTheMatchAndItsResult) {
    // 30000 frames at 1/60 s are 500 seconds of play, meant to be more than the match with this
    // seed needs.
    const GameRun run = RunGame("--headless --autoplay --seed 11 --frames 30000");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch frames;
    // The matches point into `run.output`, which must stay alive and unchanged while `frames` is
    // used. Asserted, since the number is read from it next.
    ASSERT_TRUE(std::regex_search(run.output, frames, std::regex("ran ([0-9]+) frames")));
    // Fewer frames than asked for show that the end of the match stopped the run, not the frame
    // count.
    EXPECT_LT(std::stol(frames[1]), 30000);
    EXPECT_TRUE(std::regex_search(
        run.output,
        std::regex("autoplay: blue ([0-4], red 5: the computer|5, red [0-4]: the bot) wins")))
        << run.output;
}

// Errors logged during a run give exit code 1, warnings do not.
TEST(AppTest, ARunThatLoggedAnErrorFails) {
    const GameRun failed =
        RunGame("--headless --frames 3 --scene " + Fixture("unfinished_table.json"));
    EXPECT_EQ(failed.exitCode, 1) << failed.output;
    EXPECT_NE(failed.output.find("[error] Table: table initialization stopped"), std::string::npos)
        << failed.output;
    // The exact count is checked, so a change that makes this scene log one error more or less
    // fails here too.
    EXPECT_NE(failed.output.find("tablefootball: the run logged 2 errors"), std::string::npos)
        << failed.output;
    // The same scene with only errors let through to the log: the choice of log level must not
    // change the exit code.
    const GameRun hidden = RunGame("--headless --frames 3 --log-level error --scene " +
                                   Fixture("unfinished_table.json"));
    EXPECT_EQ(hidden.exitCode, 1) << hidden.output;

    const GameRun warned = RunGame("--headless --frames 3 --scene " + Fixture("weightless.json"));
    EXPECT_EQ(warned.exitCode, 0) << warned.output;
    EXPECT_NE(warned.output.find("[warning] Light rigid body mass"), std::string::npos)
        << warned.output;
}

// Under a small address space a large scene runs out of memory: a plain error, exit 1.
TEST(AppTest, RunningOutOfMemoryIsAnErrorAndNoAbort) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory needs more address space than the limit";
#endif
    const fs::path scene = fs::temp_directory_path() / "tablefootball_large_scene.json";
    // Becomes "0,0,...,0," with a comma at each odd place, closed by the 0 below: 7,000,001
    // numbers. At 14 million bytes the text stays under the 16 MiB limit for a scene file, so it
    // is memory that runs out and not the size check that refuses it.
    std::string numbers(14000000, '0');
    for (std::size_t i = 1; i < numbers.size(); i += 2) {
        numbers[i] = ',';
    }
    WriteText(scene, R"({"objects": [{"name": "A", "position": [)" + numbers + "0]}]}");
    // The limit is in units of 1024 bytes, about 244 MiB. It is set in the shell that RunGame
    // starts, so it binds the game but not the test itself.
    const GameRun run = RunGame("--headless --frames 1 --scene " + scene.string(),
                                "ulimit -v 250000; " + std::string(TF_GAME_BINARY));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // Compared whole, so a stray line from an abort or an uncaught exception would fail the test.
    EXPECT_EQ(run.output, "tablefootball: out of memory\n");
    // The file is 14 MB, too large to leave lying in the temporary folder.
    fs::remove(scene);
}

// Log lines are for developers: a player sees none unless asked for.
TEST(AppTest, InfoLinesShowOnlyWhenAskedFor) {
    // Both runs play the same 120 seconds with the same seed, so the log level is the only
    // difference between them.
    const std::string play = "--headless --autoplay --seed 1 --frames 7200";
    const GameRun quiet = RunGame(play);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
    const GameRun told = RunGame(play + " --log-level info");
    ASSERT_EQ(told.exitCode, 0) << told.output;
    // Also gives the first check its worth: it shows that this play does produce info lines, which
    // the quiet run then kept back.
    EXPECT_NE(told.output.find("[info] randomTarget"), std::string::npos) << told.output;
}

TEST(AppTest, SizeSetsTheScreenTheFrameIsDrawnAt) {
    const fs::path shot = fs::temp_directory_path() / "tablefootball_size.png";
    for (const auto& [size, width, height] :
         {std::tuple{"1080x1920", 1080u, 1920u}, std::tuple{"1024x768", 1024u, 768u}}) {
        // Removed for each size, or the second round could read the picture of the first.
        fs::remove(shot);
        const GameRun run = RunGameWithoutLeakCheck(std::string("--headless --frames 2 --size ") +
                                                    size + " --screenshot " + shot.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(shot, std::ios::binary);
        // A PNG file starts with 8 bytes of signature, then the length and name of its header
        // chunk, 4 bytes each, so the width stands at byte 16 and the height at 20. Zeroed, so
        // that a missing or short file gives a wrong size rather than leftover memory.
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        // PNG numbers have the high byte first: 00 00 04 38 is 4 * 256 + 56 = 1080. Each byte is
        // widened before it is shifted, so the top one cannot reach a sign bit.
        const auto word = [&](int at) {
            return unsigned(header[at]) << 24 | unsigned(header[at + 1]) << 16 |
                   unsigned(header[at + 2]) << 8 | unsigned(header[at + 3]);
        };
        EXPECT_EQ(word(16), width) << size;
        EXPECT_EQ(word(20), height) << size;
    }
}

// Outputs are checked before the run, inputs are never overwritten, and a write that
// fails at the end fails the run.
TEST(AppTest, HostilePathsAndFilesFailWithAClearMessageAndLoseNothing) {
    const fs::path dir = fs::temp_directory_path() / "tablefootball_hostile";
    fs::create_directories(dir);
    const std::string scene = (dir / "scene.json").string();
    // The runs below are told to write over their own inputs, so they get copies; the fixtures
    // stay as the originals to compare with at the end.
    fs::copy_file(Fixture("drop.json"), scene, fs::copy_options::overwrite_existing);
    const std::string input = (dir / "input.txt").string();
    fs::copy_file(Fixture("drags.txt"), input, fs::copy_options::overwrite_existing);
    const std::string longLine = (dir / "long_line.txt").string();
    // "0 down " and 2^20 letters make a line of 1048583 characters, the number the message below
    // must name.
    WriteText(longLine, "0 down " + std::string(1 << 20, 'x') + "\n");
    // Makes a good recording first; the damaged ones below are cut from it, so each differs from a
    // valid file in one known way.
    const GameRun recorded = RunGame("--headless --frames 120 --input " + input + " --record " +
                                     (dir / "whole.txt").string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    std::string whole = ReadText(dir / "whole.txt");
    // The search below skips the last character, taking it to be the line break.
    ASSERT_EQ(whole.back(), '\n');
    // Drops the last line, the one with the counts and the checksum. In "a\nb\n" the search from
    // place 2 finds the break at 1, which leaves "a\n".
    const std::string cut = whole.substr(0, whole.rfind('\n', whole.size() - 2) + 1);
    WriteText(dir / "cut.txt", cut);
    const std::string lastEvent = cut.substr(0, cut.rfind('\n', cut.size() - 2) + 1);
    // Takes one more line away but puts the old last line back, so the file ends properly and yet
    // no longer agrees with what that line says.
    WriteText(dir / "forged.txt", lastEvent + whole.substr(cut.size()));
    const std::size_t screen = whole.find("# screen ");
    ASSERT_NE(screen, std::string::npos) << whole;
    // Swaps only the text of the screen line and keeps its line break and the lines after it.
    WriteText(dir / "large.txt", whole.substr(0, screen) + "# screen 3841 2160" +
                                     whole.substr(whole.find('\n', screen)));

    struct Case {
        std::string arguments;
        int exitCode;
        std::string message;
    };
    // Short runs, as these cases are about files; some of the outputs can only fail once the
    // frames are done and there is something to write.
    const std::string run = "--headless --frames 5 ";
    // Two device files stand in for trouble that is hard to stage: /dev/full opens but refuses
    // what is written to it, as a full disk would, and /dev/zero never ends, so a reader without a
    // limit would not return.
    const Case cases[] = {
        {"--scene ''", 2, "--scene needs a value"},
        {"--record ''", 2, "--record needs a value"},
        {"--dump-state ''", 2, "--dump-state needs a value"},
        {run + "--scene " + scene + " --dump-state " + scene, 1,
         "--dump-state " + scene + " is the --scene file: it would be overwritten"},
        {run + "--scene " + scene + " --record " + scene, 1, "is the --scene file"},
        {run + "--input " + input + " --record " + input, 1, "is the --input file"},
        {run + "--record " + (dir / "o.txt").string() + " --dump-state " + (dir / "o.txt").string(),
         1, "--dump-state and --record both write"},
        {run + "--record /nonexistent/rec.txt", 1,
         "--record: cannot write /nonexistent/rec.txt: No such file or directory"},
        {run + "--dump-state /nonexistent/dump.json", 1,
         "--dump-state: cannot write /nonexistent/dump.json: No such file or directory"},
        {run + "--screenshot /dev/full", 1, "no screenshot: cannot write \"/dev/full\""},
        {run + "--record /dev/full", 1, "cannot write the input recording to /dev/full"},
        {run + "--dump-state /dev/full", 1, "cannot write the scene dump to /dev/full"},
        {run + "--scene /dev/zero", 1, "/dev/zero: cannot read the file: larger than 16 MiB"},
        {run + "--input /dev/zero", 1, "/dev/zero: the input script is larger than 64 MiB"},
        {run + "--input " + longLine, 1, "xxx...\" (1048583 characters)"},
        {run + "--replay " + (dir / "cut.txt").string(), 1,
         "cut.txt: the recording is cut short: it does not end with \"# events N frames F "
         "checksum HEX\""},
        {run + "--scene " + scene + " --replay " + (dir / "whole.txt").string(), 1,
         "whole.txt: the recording was made with another scene file ("},
        {run + "--replay " + (dir / "large.txt").string() + " --screenshot " +
             (dir / "large.png").string(),
         1, "no screenshot: a frame of 3841x2160 pixels is larger than the 3840x2160"},
        {run + "--replay " + (dir / "forged.txt").string(), 1,
         "forged.txt: the recording is damaged: it says"},
    };
    for (const Case& c : cases) {
        const GameRun game = RunGame(c.arguments);
        EXPECT_EQ(game.exitCode, c.exitCode) << c.arguments << "\n" << game.output;
        EXPECT_NE(game.output.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                  << game.output;
        // Keeps messages short even where the bad input is a line of a million characters: it must
        // be quoted in part, not whole.
        EXPECT_LT(game.output.size(), 2000u) << c.arguments;
        // A refused output or replay is refused before any frame runs.
        if (c.message.find("cannot write /") != std::string::npos ||
            c.arguments.find("--replay") != std::string::npos) {
            // The slash in the first condition picks the outputs under /nonexistent. The messages
            // about /dev/full are worded differently and do not match, as those files can be
            // opened and fail later.
            EXPECT_EQ(game.output.find("ran "), std::string::npos) << game.output;
        }
    }
    // Checked after the whole table of cases, so a refused run that still touched its input shows
    // up here.
    EXPECT_EQ(ReadText(scene), ReadText(Fixture("drop.json")));
    EXPECT_EQ(ReadText(input), ReadText(Fixture("drags.txt")));
    // A replay ends with the frames it recorded, however many more were asked for.
    const GameRun replayed =
        RunGame("--headless --frames 500 --replay " + (dir / "whole.txt").string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("ran 120 frames"), std::string::npos) << replayed.output;
}

// An output is written whole or not at all: a run that fails keeps the old file (or
// makes none, and leaves nothing beside it); a fifo gets the whole dump in one piece.
TEST(AppTest, OutputsAreWrittenWholeOrNotAtAll) {
    const fs::path dir = fs::temp_directory_path() / "tablefootball_outputs";
    // Starts from an empty folder, because the test later counts what is in it.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path kept = dir / "kept.json";
    WriteText(kept, "old");
    const std::string broken = "--headless --frames 5 --scene " + Fixture("broken.json");
    // The broken scene makes each of these three runs fail: one with an output that already
    // exists, two with new ones.
    EXPECT_EQ(RunGame(broken + " --dump-state " + kept.string()).exitCode, 1);
    EXPECT_EQ(RunGame(broken + " --dump-state " + (dir / "new.json").string()).exitCode, 1);
    EXPECT_EQ(RunGame(broken + " --record " + (dir / "new.txt").string()).exitCode, 1);
    EXPECT_EQ(ReadText(kept), "old");
    // Just kept.json may be there. A new output or a temporary file left behind would raise the
    // count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no new file and no part of one";

    const GameRun folder = RunGame("--headless --frames 5 --dump-state " + dir.string());
    EXPECT_EQ(folder.exitCode, 1) << folder.output;
    EXPECT_NE(folder.output.find("--dump-state: cannot write " + dir.string() + ": Is a directory"),
              std::string::npos)
        << folder.output;

    const GameRun written = RunGame("--headless --frames 5 --dump-state " + kept.string());
    EXPECT_EQ(written.exitCode, 0) << written.output;
    // The file held "old", which is not JSON, so this also shows that a good run does replace what
    // was there.
    EXPECT_EQ(nlohmann::json::parse(ReadText(kept)).at("frame"), 5);

    const fs::path fifo = dir / "fifo";
    const fs::path received = dir / "received.json";
    ASSERT_EQ(std::system(("mkfifo " + fifo.string()).c_str()), 0);
    // Opening a fifo waits for the other side, so the reader has to run in the background before
    // the game starts. The game's status is saved before `wait`, which lets cat finish the copy;
    // without it received.json could be read half written.
    const std::string command = "cat " + fifo.string() + " > " + received.string() + " & " +
                                TF_GAME_BINARY + " --headless --frames 5 --dump-state " +
                                fifo.string() + " > /dev/null 2>&1; status=$?; wait; exit $status";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(nlohmann::json::parse(ReadText(received)).at("frame"), 5);
    fs::remove_all(dir);
}

// The soak fails when its matches cannot run, and passes the game's errors on.
TEST(AppTest, TheSoakFailsWhenItsMatchesCannotRun) {
    // The scene file is missing, so neither match can start; the runner must say so for the level
    // and fail, not report an empty success.
    const GameRun missing =
        RunGame("--matches 2 --jobs 2 --levels 1 /nonexistent/scene.json", TF_AI_MATCH_BINARY);
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("/nonexistent/scene.json: cannot read the file"),
              std::string::npos)
        << missing.output;
    EXPECT_NE(missing.output.find("level 1: 0 of 2 matches ran"), std::string::npos)
        << missing.output;

    // The counterpart with one match that does run, so the shares and averages in its row can take
    // only a few values.
    const GameRun played = RunGame("--matches 1 --jobs 1 --levels 3", TF_AI_MATCH_BINARY);
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("soak: 1 matches, "), std::string::npos) << played.output;
    EXPECT_NE(played.output.find(" simulated hours: 0 errors"), std::string::npos) << played.output;
    // The match's result crosses from its process: the row has one match won at five goals.
    EXPECT_TRUE(std::regex_search(
        played.output, std::regex(R"(\n +3 +1 +(0|100)% +0 +(5\.0:[0-4]|[0-4]\.0:5)\.0 )")))
        << played.output;
}

// On a flat field the free ball comes to rest behind the goalkeepers and against the side
// boards; the shipped field's raised edges roll it back from both, and the soak says so.
TEST(AppTest, TheSoakTellsWhereTheBallLayStill) {
    const fs::path dir = fs::temp_directory_path() / "tablefootball_still_places";
    fs::create_directories(dir);
    nlohmann::json scene =
        nlohmann::json::parse(ReadText(fs::path(TF_SOURCE_DIR) / "assets" / "table.json"));
    for (nlohmann::json& child : scene.at("templates").at("FootballTable").at("children")) {
        if (child.at("name") == "Tabletop") {
            nlohmann::json& components = child.at("components");
            // Takes the mesh collider off the tabletop and leaves the rest of the shipped table as
            // it is, so the two runs differ only in the shape of the field. remove_if moves the
            // kept entries forward and erase cuts off the rest.
            components.erase(std::remove_if(components.begin(), components.end(),
                                            [](const nlohmann::json& c) {
                                                return c.at("type") == "MeshCollider";
                                            }),
                             components.end());
        }
    }
    WriteText(dir / "flat.json", scene.dump());
    // Plays four matches on a scene and reads two of the three times from the report: by the end
    // walls and by the side boards, in seconds per match. The third is matched to pin the wording
    // but not returned.
    const auto stillPlaces = [](const std::string& scenePath) {
        const GameRun run =
            RunGame("--matches 4 --jobs 2 --levels 1 " + scenePath, TF_AI_MATCH_BINARY);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::smatch found;
        const std::regex line("still ball by the end walls ([0-9.]+) s, by the side boards "
                              "([0-9.]+) s, elsewhere ([0-9.]+) s per match");
        EXPECT_TRUE(std::regex_search(run.output, found, line)) << run.output;
        // When the line is missing the expectation above has already failed the test; the zeros
        // just avoid converting empty text, which would throw.
        return found.empty() ? std::tuple{0.0, 0.0}
                             : std::tuple{std::stod(found[1]), std::stod(found[2])};
    };
    const auto [flatEnd, flatSide] = stillPlaces((dir / "flat.json").string());
    // An empty path adds no scene argument, so the runner plays its default table.
    const auto [raisedEnd, raisedSide] = stillPlaces("");
    // Four matches are too few to be sure of a spell by the side boards on either
    // table; by the end walls the flat table always has them.
    EXPECT_GT(flatEnd, 0.5);
    // The bounds are relative, since times depend on how the matches go: with 2 seconds on the
    // flat table the raised one must stay under 0.5.
    EXPECT_LT(raisedEnd, flatEnd / 4);
    EXPECT_LT(raisedEnd + raisedSide, (flatEnd + flatSide) / 4);
    // Comes after expectations, which do not end the test, so the folder goes even when a bound is
    // missed.
    fs::remove_all(dir);
}

// A wrong argument plays no match: it is an error, not a run of 0 or 1 matches.
TEST(AppTest, TheSoakRefusesArgumentsItCannotUse) {
    // Each pair is the arguments and a part of the message. The cases cover a value out of range,
    // a repeated one, text in place of a number, zero, a negative number and no value at all.
    for (const auto& [arguments, message] : {
             std::pair{"--levels 9", "--levels expects levels 1 to 3, each once, separated by "
                                     "commas, got \"9\""},
             std::pair{"--levels 1,1", "got \"1,1\""},
             std::pair{"--matches abc",
                       "--matches expects a whole number of matches, 1 or more, got \"abc\""},
             std::pair{"--matches 0", "got \"0\""},
             std::pair{"--jobs 9999", "--jobs expects a whole number of jobs, 1 to 256"},
             std::pair{"--first-seed -1", "--first-seed expects a whole number 0 or more"},
             std::pair{"--matches", "--matches needs a value"},
         }) {
        const GameRun run = RunGame(arguments, TF_AI_MATCH_BINARY);
        EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << arguments << "\n" << run.output;
        // Result lines start with "level " and a number. The space matters: the error text itself
        // speaks of "levels" and must not count.
        EXPECT_EQ(run.output.find("level "), std::string::npos) << arguments << "\n" << run.output;
    }
}

TEST(AppTest, ABrokenSceneNamesTheFileAndThePlace) {
    const GameRun run = RunGame("--headless --frames 1 --scene " + Fixture("broken.json"));
    EXPECT_EQ(run.exitCode, 1);
    // The message gives the place as a path into the JSON, counted from 0: the type of the first
    // component of the first object.
    EXPECT_NE(run.output.find("broken.json: /objects/0/components/0/type"), std::string::npos)
        << run.output;
}

// Fields of the first component of that type on the object at path, in a dump.
nlohmann::json DumpedFields(const nlohmann::json& state, const std::string& path,
                            const std::string& type) {
    for (const nlohmann::json& object : state.at("objects")) {
        if (object.at("path") != path) {
            continue;
        }
        for (const nlohmann::json& component : object.at("components")) {
            if (component.at("type") == type) {
                return component.at("fields");
            }
        }
    }
    // Marks the test as failed but goes on; the caller then gets a null value, and asking it for a
    // field throws, which ends the test.
    ADD_FAILURE() << "no " << type << " on " << path;
    return {};
}

// Runs the same tap twice with different frame counts and looks at the state on either side of the
// throw-in, as a dump shows only the end of a run.
TEST(AppTest, ATapOnStartPlaysTheShippedTableUpToTheFirstThrowIn) {
    const fs::path dump = fs::temp_directory_path() / "tablefootball_press_start_dump.json";
    fs::remove(dump);
    const std::string script =
        (fs::path(TF_SOURCE_DIR) / "tests" / "fixtures" / "game" / "press_start.txt").string();
    // The tap at 0.5 s, two seconds of start, three numbers of 0.8 s: 5 s in all.
    for (const char* frames : {"280", "330"}) {
        const GameRun run = RunGame("--headless --input " + script + " --frames " + frames +
                                    " --dump-state " + dump.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(dump);
        const nlohmann::json state = nlohmann::json::parse(in);
        // At 60 frames a second 280 frames are 4.67 s and 330 are 5.5 s, one before the countdown
        // is over and one after it. So the ball must be idle and the countdown running in the
        // first dump, and neither in the second.
        const bool thrownIn = std::string(frames) == "330";
        EXPECT_EQ(DumpedFields(state, "FootballTable/Ball", "BallScript").at("ballIsIdle"),
                  !thrownIn)
            << frames;
        EXPECT_EQ(DumpedFields(state, "FootballTable/UI/Countdown", "Countdown").at("isCounting"),
                  !thrownIn)
            << frames;
    }
}

} // namespace
