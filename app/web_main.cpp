// The browser build's entry: the shipped table in the page's canvas, with the page's
// touches, motion and keys, or the built-in bot. The page passes its query string as
// arguments (see web/index.html); start-up and then the loop run on after main
// returns.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten/emscripten.h>

#include "app/frame_drawer.h"
#include "app/options.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/create_audio_backend.h"
#include "engine/components/register_engine_components.h"
#include "engine/core/device_services.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/web_input_source.h"
#include "engine/platform/web_canvas.h"
#include "engine/platform/web_device_backend.h"
#include "engine/platform/web_loop.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_scale.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_dump.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/bot/blue_bot.h"
#include "game/match/match_status.h"
#include "game/match/shaker.h"
#include "game/setup/register_game_components.h"
#include "synth/game_sounds.h"

namespace {

// Preloaded into the page's file system by the build.
constexpr const char* kScenePath = "/assets/table.json";
constexpr const char* kCanvas = "#canvas";
// The one argument the desktop does not have: many frames per animation frame.
constexpr const char* kFastArgument = "--fast";
// The bot plays on the native headless screen, so a seeded page match is the native one.
constexpr glm::vec2 kBotScreen{1920.0f, 1080.0f};

// Everything the page's loop uses; it lives until the page closes.
struct WebGame {
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::WebCanvas> canvas;
    std::unique_ptr<app::FrameDrawer> drawer;
    std::optional<engine::WebInputSource> touches;
    std::optional<game::BlueBot> bot;
    std::unique_ptr<engine::WebLoop> loop;
    engine::AudioSystem* audio = nullptr;
    bool autoplay = false;
    bool drawn = false;
    bool soundsHere = false; // the page has no sound worker: clips are made where played
    // A fast run's few pictures a second say nothing of how long a picture takes.
    bool scaleFollowsPictures = false;
    engine::RenderScale renderScale;
    bool startTuneTakenIn = false;
    bool soundOpen = false;
    std::string dump;
};

WebGame* theGame = nullptr;

int Fail(const std::string& message) {
    std::fprintf(stderr, "tablefootball: %s\n", message.c_str());
    return 1;
}

// The table's in-match menu, on whichever object the scene gives it.
game::Shaker* FindShaker(const engine::Scene& scene) {
    for (engine::SceneObject* object : scene.AllObjects()) {
        auto* shaker = object->ActiveInHierarchy() ? object->GetComponent<game::Shaker>() : nullptr;
        if (shaker) {
            return shaker;
        }
    }
    return nullptr;
}

// As on the desktop's headless autoplay: the bot's match ends when its result waits to
// be accepted.
bool AutoplayMatchOver(const WebGame& game) {
    return game.autoplay && game::MatchOver(*game.scene);
}

// The page's sound worker makes the clips (see web/index.html); game frames wait for the
// start screen's tune, which plays with the first of them, and for the sound device to
// have taken it in.
bool SoundsReady(const WebGame& game) {
    const auto tune = game.audio->Clips().Find(sounds::kMusicStartLevel);
    return game.soundsHere || !tune || (tune->IsMade() && game.startTuneTakenIn);
}

// The page covers the canvas while it asks for a phone held upright to be turned: a
// picture drawn then would not be seen, and would cost the phone's battery.
bool CanvasCovered() {
    return EM_ASM_INT({ return Module.canvasCovered && Module.canvasCovered() ? 1 : 0; }) != 0;
}

// A phone too slow for its screen draws the table at fewer pixels rather than fall
// behind the game's clock; the screen the game lays out and touches in stays the canvas's.
void ScaleForThisPicture(WebGame& game) {
    if (game.scaleFollowsPictures) {
        game.renderScale.OnPicture(emscripten_get_now());
        game.drawer->SetRenderScale(game.renderScale.Value());
    }
}

void Draw(WebGame& game) {
    if (CanvasCovered()) {
        return;
    }
    ScaleForThisPicture(game);
    game.drawer->Draw(*game.scene, game.canvas->DrawableSize());
    if (!game.drawn) {
        game.drawn = true;
        EM_ASM({
            if (Module.onFirstFrame) {
                Module.onFirstFrame();
            }
        });
    }
}

// The first frame plays the start tune: the sound device takes it in before, in a task
// of its own.
void TakeInStartTune(void*) {
    theGame->audio->Prepare(sounds::kMusicStartLevel);
    theGame->startTuneTakenIn = true;
}

} // namespace

// Hooks for the page and its tests.
extern "C" {

// The scene dump as JSON text, valid until the next call; empty before start-up ends.
EMSCRIPTEN_KEEPALIVE const char* tf_scene_dump() {
    if (!theGame) {
        return "";
    }
    theGame->dump = engine::DumpScene(*theGame->scene, theGame->registry).dump();
    return theGame->dump.c_str();
}

// Where the table's camera shows a world point: pixel x and y from the bottom-left
// corner of the canvas's drawing buffer, then depth; all zero without a camera.
EMSCRIPTEN_KEEPALIVE const float* tf_world_to_screen(float x, float y, float z) {
    static float point[3];
    const engine::SceneObject* object = theGame ? theGame->scene->Find("Main Camera") : nullptr;
    const auto* camera = object ? object->GetComponent<engine::Camera>() : nullptr;
    const glm::vec3 screen = camera ? camera->WorldToScreenPoint({x, y, z}) : glm::vec3(0.0f);
    point[0] = screen.x;
    point[1] = screen.y;
    point[2] = screen.z;
    return point;
}

// Where a widget is drawn: its centre (x, y) in drawing pixels from the canvas's
// bottom-left corner, then its width and height in pixels; all zero for a path that
// names no widget.
EMSCRIPTEN_KEEPALIVE const float* tf_widget_rect(const char* path) {
    static float rect[4];
    const engine::SceneObject* object = theGame ? theGame->scene->FindByPath(path) : nullptr;
    const auto* place = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    const auto* canvas = object ? object->GetComponentInParent<engine::Canvas>() : nullptr;
    const glm::vec2 centre = place ? place->Position() : glm::vec2(0.0f);
    const glm::vec2 size =
        place ? place->Size() * (canvas ? canvas->ScaleFactor() : 1.0f) : glm::vec2(0.0f);
    rect[0] = centre.x;
    rect[1] = centre.y;
    rect[2] = size.x;
    rect[3] = size.y;
    return rect;
}

// A clip the page's sound worker made, in place of the one the game would make itself:
// count interleaved samples of channels channels. The page keeps the samples.
EMSCRIPTEN_KEEPALIVE void tf_add_clip(const char* name, const float* samples, int count,
                                      int sampleRate, int channels) {
    if (!theGame || count < 0) {
        return;
    }
    try {
        theGame->audio->Clips().Add(
            name,
            engine::AudioClip(std::vector<float>(samples, samples + count), sampleRate, channels));
        if (name == std::string_view(sounds::kMusicStartLevel)) {
            emscripten_async_call(TakeInStartTune, nullptr, 0);
        }
    } catch (const std::invalid_argument& error) {
        engine::Log::Warning(std::string("The sound worker's clip ") + name +
                             " is unusable: " + error.what());
    }
}

// The player's first tap, the one moment a browser lets sound start: the sound device is
// opened then, and the music playing goes on through it. Its context is slow to make, a
// long task the start-up leaves out; until then the game plays silently.
EMSCRIPTEN_KEEPALIVE void tf_open_sound() {
    if (!theGame || theGame->soundOpen) {
        return;
    }
    theGame->soundOpen = true;
    theGame->audio->SetBackend(engine::CreateAudioBackend(false, theGame->scene->GetTime()));
}

// The page has no sound worker (or it failed): the game makes each clip itself when it is
// first played.
EMSCRIPTEN_KEEPALIVE void tf_make_sounds_here() {
    if (theGame) {
        theGame->soundsHere = true;
    }
}

// Frames of play: a replay's held frames, in which the match stands still, are not counted.
EMSCRIPTEN_KEEPALIVE double tf_frames() {
    return theGame ? static_cast<double>(theGame->scene->GetTime().frameCount) : 0.0;
}

// True once an autoplay match has ended (or the scene asked to quit) and the loop stopped.
EMSCRIPTEN_KEEPALIVE int tf_finished() {
    return theGame && theGame->loop && theGame->loop->Finished() ? 1 : 0;
}

// The median real milliseconds of a recent frame's updates and physics, then of its
// render submission; zero before the first frame.
EMSCRIPTEN_KEEPALIVE const double* tf_median_frame_cost() {
    static double cost[2];
    const engine::FrameCost median =
        theGame && theGame->loop ? theGame->loop->MedianFrameCost() : engine::FrameCost{};
    cost[0] = median.update;
    cost[1] = median.submission;
    return cost;
}

// A devicemotion reading with gravity (m/s², the device's frame) and the screen's angle
// in degrees, as the page reads them; ignored while the bot plays.
EMSCRIPTEN_KEEPALIVE void tf_device_motion(float x, float y, float z, int screenAngle) {
    if (theGame && theGame->touches) {
        theGame->touches->Motion({x, y, z}, screenAngle);
    }
}

// The acceleration the game read in its last frame, in g: x, y, z.
EMSCRIPTEN_KEEPALIVE const float* tf_acceleration() {
    static float acceleration[3];
    const glm::vec3 a = theGame ? theGame->scene->Input().acceleration : glm::vec3(0.0f);
    acceleration[0] = a.x;
    acceleration[1] = a.y;
    acceleration[2] = a.z;
    return acceleration;
}

// The page goes out of sight (hidden, frozen, turned upright or its picture lost): a
// running match opens its in-match menu as a shake does, so the player comes back to it
// paused, and the loop sleeps until the page is seen again.
EMSCRIPTEN_KEEPALIVE void tf_sleep(int asleep) {
    if (!theGame) {
        return;
    }
    if (asleep) {
        game::Shaker* shaker = FindShaker(*theGame->scene);
        if (shaker && !game::Shaker::isSubmenuAppearenceBlocked && !shaker->IsSubmenuActive()) {
            shaker->ActivateSubmenuButtons();
        }
    }
    theGame->loop->Sleep(asleep != 0);
    theGame->renderScale.Pause();
}

// The share of the canvas's width and height the table is drawn at now; 1 before start-up
// ends.
EMSCRIPTEN_KEEPALIVE float tf_render_scale() {
    return theGame ? theGame->renderScale.Value() : 1.0f;
}

// The canvas's WebGL context came back after a loss: every GL resource went with it, so
// the drawer is made anew and the current state drawn. 0 when it cannot be rebuilt; 1
// before start-up ends, which makes its drawer on the context as it is then.
EMSCRIPTEN_KEEPALIVE int tf_rebuild_drawing() {
    if (!theGame) {
        return 1;
    }
    theGame->canvas->ForgetLostObjects();
    theGame->drawer.reset();
    theGame->renderScale.Pause();
    std::string error;
    theGame->drawer = app::FrameDrawer::Create(error);
    if (!theGame->drawer) {
        Fail("cannot draw again after the screen was lost: " + error);
        return 0;
    }
    Draw(*theGame);
    return 1;
}

} // extern "C"

namespace {

// Start-up in steps, each a task of its own, so the page is not held for the whole of it.
struct StartUp {
    app::Options options;
    bool fast = false;
    std::unique_ptr<WebGame> game;
    std::size_t registered = 0; // game component types
    std::unique_ptr<engine::SceneLoading> loading;
    std::unique_ptr<engine::GlRenderer::Programs> programs;
};

// How long a step that can be cut runs before it hands the page back for a turn: a
// task under 50 ms on a phone four times slower than this machine.
constexpr double kSliceMilliseconds = 4.0;

// How often the start-up asks whether the driver has built the shader programs.
constexpr int kProgramPollMilliseconds = 4;

// Runs step(startUp) in a task of its own, next in the page's queue: a timer would wait at
// least 4 ms once timers nest, dozens of times in a start-up.
using StartUpStep = void (*)(void*);
EM_JS(void, NextTask, (StartUpStep step, void* startUp), {
    if (!Module.startUpTasks) {
        const queue = [];
        const channel = new MessageChannel();
        channel.port1.onmessage = function() {
            const next = queue.shift();
            getWasmTableEntry(next[0])(next[1]);
        };
        Module.startUpTasks = {queue : queue, port : channel.port2};
    }
    Module.startUpTasks.queue.push([ step, startUp ]);
    Module.startUpTasks.port.postMessage(0);
});

void Play(void* step) {
    const std::unique_ptr<StartUp> startUp(static_cast<StartUp*>(step));
    const app::Options& options = startUp->options;
    std::unique_ptr<WebGame> game = std::move(startUp->game);
    engine::Scene& scene = *game->scene;
    // Silent until the page opens the sound device (tf_open_sound).
    game->audio = &scene.System<engine::AudioSystem>();
    scene.System<engine::DeviceServices>().SetBackend(std::make_unique<engine::WebDeviceBackend>());

    engine::InputSource* input = nullptr;
    game->autoplay = options.autoplay;
    game->scaleFollowsPictures = !startUp->fast;
    if (options.autoplay) {
        input = &game->bot.emplace(scene, options.seed, kBotScreen);
    } else {
        input = &game->touches.emplace(kCanvas);
    }

    WebGame& running = *game;
    const std::optional<long> frames = options.frames;
    engine::WebRun run{.fast = startUp->fast, .render = [&running] {
                           Draw(running);
                       }};
    // Without threads a tune takes about half a second to make, more than a frame may
    // take: the page's sound worker makes them, and hands each over as it is made. Until
    // then a clip is made where it is first played.
    sounds::RegisterGameSounds(game->audio->Clips());
    run.ready = [&running] {
        return SoundsReady(running);
    };
    run.finished = [&running, frames] {
        return AutoplayMatchOver(running) || (frames && running.loop->Frames() >= *frames);
    };
    game->loop = std::make_unique<engine::WebLoop>(scene, input, std::move(run));
    engine::InputFrame sized;
    // Laid out from the first frame for the screen the input gives: the bot finds the
    // Start button where its first frame has it.
    sized.screenSize = options.autoplay ? kBotScreen : glm::vec2(game->canvas->DrawableSize());
    scene.SetInput(sized);
    theGame = game.release();
    theGame->loop->Start();
    // Start-up is over: the page hands over the sounds its worker makes from now on.
    EM_ASM({
        if (Module.onGameStarted) {
            Module.onGameStarted();
        }
    });
}

void MakeDrawer(void* step) {
    auto startUp = std::unique_ptr<StartUp>(static_cast<StartUp*>(step));
    std::string error;
    startUp->game->drawer = app::FrameDrawer::Create(*startUp->programs, error);
    startUp->programs.reset();
    if (!startUp->game->drawer) {
        Fail("cannot draw in the canvas: " + error);
        return;
    }
    NextTask(Play, startUp.release());
}

// The driver builds the shader programs aside; waiting for them here would hold the page.
void AwaitPrograms(void* step) {
    auto* startUp = static_cast<StartUp*>(step);
    if (!startUp->programs->Ready()) {
        emscripten_async_call(AwaitPrograms, startUp, kProgramPollMilliseconds);
    } else if (startUp->programs->WaitForNext()) {
        // A driver that builds only when asked builds one program a task.
        NextTask(AwaitPrograms, startUp);
    } else {
        NextTask(MakeDrawer, startUp);
    }
}

void LoadTable(void* step) {
    auto startUp = std::unique_ptr<StartUp>(static_cast<StartUp*>(step));
    const double until = emscripten_get_now() + kSliceMilliseconds;
    while (startUp->loading->Step()) {
        if (emscripten_get_now() >= until) {
            NextTask(LoadTable, startUp.release());
            return;
        }
    }
    engine::SceneLoad load = startUp->loading->Take();
    startUp->loading.reset();
    if (!load) {
        for (const std::string& message : load.errors) {
            std::fprintf(stderr, "%s\n", message.c_str());
        }
        Fail(std::string("the scene ") + kScenePath + " did not load");
        return;
    }
    startUp->game->scene = std::move(load.scene);
    NextTask(AwaitPrograms, startUp.release());
}

void OpenCanvas(void* step) {
    auto startUp = std::unique_ptr<StartUp>(static_cast<StartUp*>(step));
    engine::CanvasResult canvas = engine::WebCanvas::Create(kCanvas);
    if (!canvas.Ok()) {
        Fail(canvas.error);
        return;
    }
    startUp->game->canvas = std::move(canvas.canvas);
    // A driver that can builds the programs aside while the scene loads.
    std::string error;
    startUp->programs = engine::GlRenderer::StartPrograms(error);
    if (!startUp->programs) {
        Fail("cannot draw in the canvas: " + error);
        return;
    }
    startUp->loading = std::make_unique<engine::SceneLoading>(kScenePath, startUp->game->registry);
    NextTask(LoadTable, startUp.release());
}

void RegisterGameTypes(void* step) {
    auto startUp = std::unique_ptr<StartUp>(static_cast<StartUp*>(step));
    const auto types = game::GameComponentTypes();
    const double until = emscripten_get_now() + kSliceMilliseconds;
    while (startUp->registered < types.size()) {
        types[startUp->registered++].Register(startUp->game->registry);
        if (emscripten_get_now() >= until) {
            NextTask(RegisterGameTypes, startUp.release());
            return;
        }
    }
    NextTask(OpenCanvas, startUp.release());
}

void RegisterEngineTypes(void* step) {
    auto startUp = std::unique_ptr<StartUp>(static_cast<StartUp*>(step));
    engine::RegisterEngineComponents(startUp->game->registry);
    NextTask(RegisterGameTypes, startUp.release());
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto fast = std::find(arguments.begin(), arguments.end(), kFastArgument);
    const bool fastRun = fast != arguments.end();
    if (fastRun) {
        arguments.erase(fast);
    }
    const app::ParsedOptions parsed = app::ParseOptions(arguments);
    if (!parsed.error.empty()) {
        return Fail(parsed.error);
    }
    engine::Log::SetMinimumLevel(parsed.options.logLevel);
    engine::Random::Seed(parsed.options.seed);
    auto startUp = std::make_unique<StartUp>(
        StartUp{.options = parsed.options, .fast = fastRun, .game = std::make_unique<WebGame>()});
    NextTask(RegisterEngineTypes, startUp.release());
    return 0;
}
