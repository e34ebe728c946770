/*
 * Windows are created on SDL's offscreen driver, fed with synthetic events and driven through the
 * windowed loop, without a display. SetUp points the environment at that driver before any SDL
 * video call, and TearDown destroys the window, shuts SDL down and puts the driver variable back.
 * Tests that need a context get the window from OpenHidden() and skip themselves when it returns
 * null, while the creation failure test calls SdlWindow::Create directly and checks the error
 * text. Events pushed by a test take effect at the next PumpEvents or RunWindowed call.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/input/sdl_input_source.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/windowed_loop.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

// SDL's offscreen driver draws through EGL with no display at all.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        // The value is copied because the pointer from getenv may not survive the setenv below. An
        // empty optional records that the variable was unset, which differs from being set to an
        // empty string.
        savedDriver_ = driver ? std::optional<std::string>(driver) : std::nullopt;
        const std::filesystem::path runtime =
            std::filesystem::path(::testing::TempDir()) / "xdg_runtime";
        std::filesystem::create_directories(runtime);
        // Access is limited to the owner, as the XDG specification requires of a runtime
        // directory.
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }

    void TearDown() override {
        // The window has to go before SDL_Quit, since its destruction still needs the video
        // subsystem.
        window_.reset();
        SDL_Quit();
        if (savedDriver_) {
            setenv("SDL_VIDEODRIVER", savedDriver_->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }

    // The hidden window, or the test is skipped where EGL gives no context.
    SdlWindow* OpenHidden() {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa keeps what it allocates while setting up EGL in its own globals, which
        // go away when SDL unloads it: not leaks of ours.
        __lsan::ScopedDisabler driverSetUp;
#endif
        WindowResult result = SdlWindow::Create(WindowOptions{.hidden = true});
        if (!result.Ok()) {
            return nullptr;
        }
        // The fixture keeps ownership and the caller borrows the pointer, which stays valid until
        // TearDown.
        window_ = std::move(result.window);
        return window_.get();
    }

    static void Push(SDL_Event event) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        Push(event);
    }

    static void PushClose(Uint32 windowId) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        event.window.windowID = windowId;
        Push(event);
    }

private:
    std::optional<std::string> savedDriver_;
    std::unique_ptr<SdlWindow> window_;
};

TEST_F(WindowTest, WithoutADisplayCreationFailsWithAReason) {
    // Default options ask for a visible window, which the offscreen driver cannot show; the same
    // driver is accepted for a hidden one.
    const WindowResult visible = SdlWindow::Create();
    EXPECT_FALSE(visible.Ok());
    EXPECT_EQ(visible.error, "no display to show a window on (SDL video driver \"offscreen\")");

    setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
    const WindowResult none = SdlWindow::Create(WindowOptions{.hidden = true});
    EXPECT_FALSE(none.Ok());
    // rfind with start position 0 can match just at the beginning, so this is a prefix test; the
    // rest of the message comes from SDL and is left open.
    EXPECT_EQ(none.error.rfind("cannot start SDL video: ", 0), 0u) << none.error;
}

TEST_F(WindowTest, HiddenWindowDrawsFullHdAndTogglesFullscreenOnF11) {
    SdlWindow* window = OpenHidden();
    if (!window) {
        GTEST_SKIP() << "no OpenGL 3.3 core context through EGL here";
    }
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(1920, 1080));
    EXPECT_FALSE(window->Visible());
    window->Swap();

    // Being a local, the input source is destroyed at the end of the test body, before TearDown
    // destroys the window whose handle it was given.
    SdlInputSource input(window->Handle());
    EXPECT_FALSE(window->Fullscreen());
    PushKey(SDLK_F11);
    window->PumpEvents(&input);
    EXPECT_TRUE(window->Fullscreen());
    PushKey(SDLK_F11);
    window->PumpEvents(&input);
    EXPECT_FALSE(window->Fullscreen());
    // The input source sees the same keys; the screen is the drawable.
    const InputFrame frame = input.Poll(0.0, 1.0f / 60.0f);
    // Two pumps ran before this single poll, so the presses piled up in the source. Both count, as
    // neither event carries the repeat flag.
    EXPECT_EQ(frame.keysPressed, (std::vector<std::string>{"f11", "f11"}));
    EXPECT_EQ(frame.screenSize, glm::vec2(1920.0f, 1080.0f));
    EXPECT_FALSE(window->CloseRequested());

    // A close event is matched by window id, so an id one higher must leave this window open.
    PushClose(SDL_GetWindowID(window->Handle()) + 1); // another window's
    window->PumpEvents(nullptr);
    EXPECT_FALSE(window->CloseRequested());
    PushClose(SDL_GetWindowID(window->Handle()));
    window->PumpEvents(nullptr);
    EXPECT_TRUE(window->CloseRequested());
}

TEST_F(WindowTest, WindowedRunRendersEachFrameAndEndsWhenTheWindowCloses) {
    SdlWindow* window = OpenHidden();
    if (!window) {
        GTEST_SKIP() << "no OpenGL 3.3 core context through EGL here";
    }
    Scene scene;
    SdlInputSource input(window->Handle());
    int renders = 0;
    const WindowedRun run{.frames = 3, .render = [&] {
                              ++renders;
                          }};
    // The return value is the number of frames run, not the number of pictures drawn.
    EXPECT_EQ(RunWindowed(scene, *window, &input, &input, run), 3);
    // Frames that are due together share one picture, so three frames may give anything from one
    // render to three.
    EXPECT_GE(renders, 1) << "a picture after the frames";
    EXPECT_LE(renders, 3) << "at most one picture a batch of frames";

    // The quit event is already waiting when the second run starts, so the loop stops before its
    // first frame and returns 0.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(RunWindowed(scene, *window, &input, &input, WindowedRun{}), 0);
    EXPECT_TRUE(window->CloseRequested());
}

} // namespace
} // namespace engine
