#include "app/game_run.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/asset_paths.h"
#include "app/frame_drawer.h"
#include "app/output_files.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/create_audio_backend.h"
#include "engine/components/register_engine_components.h"
#include "engine/core/device_services.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/recording_header.h"
#include "engine/input/recording_input_source.h"
#include "engine/input/scripted_input_source.h"
#include "engine/input/sdl_input_source.h"
#include "engine/platform/headless_loop.h"
#include "engine/platform/sdl_device_backend.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/windowed_loop.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_dump.h"
#include "engine/scene/scene_loader.h"
#include "game/bot/blue_bot.h"
#include "game/bot/bot_pair.h"
#include "game/bot/keyboard_player.h"
#include "game/match/match_status.h"
#include "game/setup/register_game_components.h"
#include "synth/game_sounds.h"

namespace app {

namespace {

constexpr const char* kShippedScene = "table.json";
constexpr long kAutoplayFrames = 20 * 60 * 60; // 20 minutes of 1/60 s frames
// A recording replays only with the build that made it.
constexpr const char* kBuild = TF_BUILD_VERSION;

// Returns 1, so a caller can report and leave, or set its exit code, in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "tablefootball: %s\n", message.c_str());
    return 1;
}

glm::vec2 ScreenSize(const Options& options) {
    return glm::vec2(options.size.value_or(glm::ivec2(1920, 1080)));
}

std::optional<std::filesystem::path> ScenePath(const Options& options) {
    if (!options.scenePath.empty()) {
        return options.scenePath;
    }
    // The assets folder is looked for only when no scene was named, so a run with --scene works
    // without one.
    const auto assets = FindAssetsDirectory();
    if (!assets) {
        return std::nullopt;
    }
    return *assets / kShippedScene;
}

// The input of a run from a script or a replay, with the seed and screen it plays at.
struct ScriptedRun {
    std::unique_ptr<engine::InputSource> source; // nullptr (and error set) for a bad file
    std::uint64_t seed = 0;
    glm::vec2 screen{0.0f};
    std::optional<long> frames; // a replay's recorded frames
    std::string error;
};

// An empty script when neither --input nor --replay is given. A replay must have been
// recorded with session's scene and build.
ScriptedRun ScriptedInput(const Options& options, const engine::RecordedSession& session) {
    ScriptedRun run{nullptr, options.seed, ScreenSize(options), std::nullopt, {}};
    std::string path = options.inputPath;
    engine::RecordingHeader header;
    if (!options.replayPath.empty()) {
        header = engine::ReadRecordingHeader(options.replayPath);
        if (!header.Ok()) {
            run.error = header.error;
            return run;
        }
        run.error = engine::CheckRecordingSession(header, session, options.replayPath);
        if (!run.error.empty()) {
            return run;
        }
        run.seed = header.seed.value_or(run.seed);
        run.screen = header.screenSize.value_or(run.screen);
        run.frames = header.frames;
        path = options.replayPath;
    }
    std::vector<engine::InputEvent> events;
    if (!path.empty()) {
        engine::InputScript script = engine::LoadInputScript(path);
        if (!script.Ok()) {
            run.error = script.error;
            return run;
        }
        events = std::move(script.events);
    }
    if (!options.replayPath.empty()) {
        run.error = engine::CheckRecordingComplete(header, events.size(), path);
        if (!run.error.empty()) {
            return run;
        }
    }
    run.source = std::make_unique<engine::ScriptedInputSource>(std::move(events), run.screen);
    return run;
}

// Runs until the match shows its result, or for at most limit frames.
long PlayOneMatch(engine::Scene& scene, engine::InputSource& input, long limit) {
    long frames = 0;
    while (frames < limit && !scene.QuitRequested() && !game::MatchOver(scene)) {
        frames += engine::RunHeadless(scene, &input, {.frames = 1});
    }
    return frames;
}

void PrintMatchResult(const engine::Scene& scene, int players) {
    if (const std::optional<game::MatchStatus> status = game::ReadMatchStatus(scene)) {
        const bool blueWins = status->winner == game::MatchStatus::Winner::BLUE;
        const char* result = !status->over  ? "no side reached the goal limit in time"
                             : players == 2 ? (blueWins ? "blue wins" : "red wins")
                             : blueWins     ? "the bot wins"
                                            : "the computer wins";
        std::printf("autoplay: blue %d, red %d: %s\n", status->blue, status->red, result);
    }
    std::printf("autoplay: match time %.2f s\n", scene.GetTime().time);
}

// What a run needs before its scene loads: the scene file, the session a recording
// names, the scripted input with the seed and screen it plays at, and the frames.
struct RunPlan {
    std::filesystem::path scenePath;
    engine::RecordedSession session;
    ScriptedRun scripted;
    std::optional<long> frames;
};

// The plan, or nullopt with the error that stops the run before anything loads.
std::optional<RunPlan> PlanRun(const Options& options, std::string& error) {
    const std::optional<std::filesystem::path> scenePath = ScenePath(options);
    if (!scenePath) {
        error = "cannot find the assets folder beside the executable or in the source tree";
        return std::nullopt;
    }
    const bool recorded = !options.recordPath.empty() || !options.replayPath.empty();
    RunPlan plan{*scenePath,
                 {options.seed, recorded ? engine::ContentHash(*scenePath) : std::string(), kBuild},
                 {},
                 std::nullopt};
    plan.scripted = ScriptedInput(options, plan.session);
    if (!plan.scripted.source) {
        error = plan.scripted.error;
        return std::nullopt;
    }
    plan.session.seed = plan.scripted.seed;
    // A replay ends with the frames it recorded.
    const std::optional<long> recordedFrames = plan.scripted.frames;
    plan.frames = recordedFrames
                      ? std::min(*recordedFrames, options.frames.value_or(*recordedFrames))
                      : options.frames;
    error = CheckOutputFiles(options, *scenePath);
    if (!error.empty()) {
        return std::nullopt;
    }
    return plan;
}

// The scene, or nullptr after its errors are printed.
std::unique_ptr<engine::Scene> LoadTable(const std::filesystem::path& scenePath,
                                         const engine::ComponentRegistry& registry) {
    engine::SceneLoad load = engine::LoadScene(scenePath, registry);
    for (const std::string& message : load.errors) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    return std::move(load.scene);
}

// A window when one can be had; scripted input and replays still play in it.
engine::WindowResult OpenWindow(const Options& options) {
    engine::WindowResult window;
    if (!options.headless) {
        window = engine::SdlWindow::Create({.size = glm::ivec2(ScreenSize(options))});
        if (!window.Ok()) {
            engine::Log::Warning(window.error + "; playing headless");
        }
    }
    return window;
}

// Sound through the device in a window; headless runs keep time with the silent one.
void ConnectDevices(engine::Scene& scene, bool windowed) {
    engine::AudioSystem& audio = scene.System<engine::AudioSystem>();
    audio.SetBackend(engine::CreateAudioBackend(!windowed, scene.GetTime()));
    sounds::RegisterGameSounds(audio.Clips());
    if (windowed) {
        scene.System<engine::DeviceServices>().SetBackend(
            std::make_unique<engine::SdlDeviceBackend>());
    }
}

// Whoever plays: a bot or two, the window's mouse and keys, or the script; recorded when
// asked. Each source lives here, as the run's input refers to it.
struct Players {
    std::optional<engine::SdlInputSource> device;
    std::optional<game::BlueBot> bot;
    std::optional<game::BotPair> bots;
    std::optional<game::KeyboardPlayer> keyboard; // the second player's keys beside the mouse
    std::optional<engine::RecordingInputSource> recorder;
    engine::InputSource* input = nullptr;
};

void SeatPlayers(Players& players, const Options& options, engine::Scene& scene,
                 const engine::WindowResult& window, RunPlan& plan) {
    const bool fromScript = !options.inputPath.empty() || !options.replayPath.empty();
    const std::uint64_t seed = plan.scripted.seed;
    const glm::vec2 botScreen =
        window.Ok() ? glm::vec2(window.window->DrawableSize()) : ScreenSize(options);
    players.input = plan.scripted.source.get();
    if (options.autoplay && options.players == 2) {
        players.input = &players.bots.emplace(scene, seed, botScreen);
    } else if (options.autoplay) {
        players.input = &players.bot.emplace(scene, seed, botScreen);
    } else if (window.Ok() && !fromScript) {
        players.input =
            &players.keyboard.emplace(scene, players.device.emplace(window.window->Handle()));
    }
    if (!options.recordPath.empty()) {
        players.input = &players.recorder.emplace(*players.input, options.recordPath, plan.session);
    }
}

// How the play went: the frames it ran, what kept the screenshot from being written, or
// the error that kept it from running.
struct Played {
    long frames = 0;
    std::string screenshotError;
    std::string error;
};

Played PlayInWindow(engine::Scene& scene, engine::SdlWindow& window, Players& players,
                    const Options& options, std::optional<long> frames) {
    Played played;
    std::unique_ptr<FrameDrawer> drawer = FrameDrawer::Create(played.error);
    if (!drawer) {
        played.error = "cannot draw in the window: " + played.error;
        return played;
    }
    engine::SdlInputSource* events = players.device ? &*players.device : nullptr;
    played.frames = engine::RunWindowed(scene, window, events, players.input,
                                        {.frames = frames, .render = [&] {
                                             drawer->Draw(scene, window.DrawableSize());
                                         }});
    if (!options.screenshotPath.empty()) {
        played.screenshotError = drawer->WritePng(options.screenshotPath);
    }
    return played;
}

Played PlayHeadless(engine::Scene& scene, Players& players, const Options& options,
                    std::optional<long> frames) {
    Played played;
    if (options.autoplay) {
        played.frames = PlayOneMatch(scene, *players.input, frames.value_or(kAutoplayFrames));
    } else {
        played.frames = engine::RunHeadless(scene, players.input, {.frames = frames});
    }
    if (!options.screenshotPath.empty()) {
        played.screenshotError = SaveScreenshot(scene, options.screenshotPath);
    }
    return played;
}

// Writes the recording and the dump; every output is tried, and each failure reported.
// The exit code.
int FinishOutputs(const Options& options, const engine::Scene& scene,
                  const engine::ComponentRegistry& registry, Players& players,
                  const std::string& screenshotError) {
    int exitCode = 0;
    if (players.recorder && !players.recorder->Finish()) {
        exitCode = Fail("cannot write the input recording to " + options.recordPath);
    }
    if (!screenshotError.empty()) {
        exitCode = Fail("no screenshot: " + screenshotError);
    }
    if (!options.dumpPath.empty() && !engine::WriteSceneDump(scene, registry, options.dumpPath)) {
        exitCode = Fail("cannot write the scene dump to " + options.dumpPath);
    }
    // A run that logged an error did not go as the scene meant it to.
    if (const std::size_t errors = engine::Log::ErrorCount()) {
        exitCode =
            Fail("the run logged " + std::to_string(errors) + (errors == 1 ? " error" : " errors"));
    }
    return exitCode;
}

} // namespace

int RunGame(const Options& options) {
    std::string error;
    std::optional<RunPlan> plan = PlanRun(options, error);
    if (!plan) {
        return Fail(error);
    }
    engine::Random::Seed(plan->scripted.seed);
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
    const std::unique_ptr<engine::Scene> loaded = LoadTable(plan->scenePath, registry);
    if (!loaded) {
        return Fail("the scene " + plan->scenePath.string() + " did not load");
    }
    engine::Scene& scene = *loaded;
    const engine::WindowResult window = OpenWindow(options);
    ConnectDevices(scene, window.Ok());
    // An offscreen frame needs memory for every pixel: refuse a size too large for it
    // before the run rather than after it.
    if (!window.Ok() && !options.screenshotPath.empty()) {
        error = CheckOffscreenSize(glm::ivec2(plan->scripted.screen));
        if (!error.empty()) {
            return Fail("no screenshot: " + error);
        }
    }
    Players players;
    SeatPlayers(players, options, scene, window, *plan);
    const Played played = window.Ok()
                              ? PlayInWindow(scene, *window.window, players, options, plan->frames)
                              : PlayHeadless(scene, players, options, plan->frames);
    if (!played.error.empty()) {
        return Fail(played.error);
    }
    std::printf("ran %ld frames, %.2f s of game time\n", played.frames, scene.GetTime().time);
    if (options.autoplay) {
        PrintMatchResult(scene, options.players);
    }
    return FinishOutputs(options, scene, registry, players, played.screenshotError);
}

} // namespace app
