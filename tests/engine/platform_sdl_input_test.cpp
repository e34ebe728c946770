/*
 * Synthetic SDL events are queued, drained into an SdlInputSource and polled as one frame, and the
 * resulting touches, keys and acceleration are compared with exact values. The push helpers leave
 * the source untouched; Frame() delivers the backlog and polls, so events pushed between two
 * Frame() calls land in the same frame. The source carries fingers and held keys from one frame to
 * the next, so the order of pushes and Frame() calls within a test matters. The accelerometer test
 * at the end calls a free function and does not use the fixture.
 */
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/sdl_input_source.h"

namespace engine {
namespace {

// Events go through SDL's own queue, as the window pumps them; no window is needed.
class SdlInputTest : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so no test runs against an
    // uninitialised event queue.
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error, so comparing with 1 catches both ways of losing an event.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Coordinates are SDL's normalised ones, 0 to 1 with y growing downward; the expected touches
    // are in pixels with y growing upward.
    static void Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = touch;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }

    static void MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                            Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }

    static void MouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        Push(event);
    }

    // A release is sent with up set to true; repeat marks the key-down events that SDL sends while
    // a key stays down.
    static void Key(SDL_Keycode key, bool repeat = false, bool up = false) {
        SDL_Event event{};
        event.type = up ? SDL_KEYUP : SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat ? 1 : 0;
        Push(event);
    }

    // Hands the queue to the source and polls one 1/60 s frame.
    InputFrame Frame() {
        SDL_Event event;
        // The queue is emptied before the poll; an event left behind would show up one frame late.
        while (SDL_PollEvent(&event)) {
            source.HandleEvent(event);
        }
        return source.Poll(0.0, 1.0f / 60.0f);
    }

    // This size turns normalised finger positions into pixels and is the height that mouse y is
    // subtracted from.
    SdlInputSource source{glm::vec2(800.0f, 600.0f)};
};

struct Seen {
    int fingerId;
    TouchPhase phase;
    glm::vec2 position;
};

// The order of touches counts as well as their content. The size check comes first because a
// mismatch returns from this helper before the loop can index past the end of the frame's touches.
void ExpectTouches(const InputFrame& frame, const std::vector<Seen>& expected) {
    ASSERT_EQ(frame.touches.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("touch " + std::to_string(i));
        EXPECT_EQ(frame.touches[i].fingerId, expected[i].fingerId);
        EXPECT_EQ(frame.touches[i].phase, expected[i].phase);
        EXPECT_EQ(frame.touches[i].position, expected[i].position);
    }
}

TEST_F(SdlInputTest, FingersBecomeTouchesInPixelsFromTheBottomLeft) {
    // x is 0.25 * 800 = 200 and y is (1 - 0.75) * 600 = 150.
    Finger(SDL_FINGERDOWN, 5, 1001, 0.25f, 0.75f);
    const InputFrame first = Frame();
    ExpectTouches(first, {{0, TouchPhase::Began, {200.0f, 150.0f}}});
    EXPECT_EQ(first.screenSize, glm::vec2(800.0f, 600.0f));

    Finger(SDL_FINGERMOTION, 5, 1001, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 5, 1002, 1.0f, 0.0f);
    const InputFrame second = Frame();
    ExpectTouches(second, {{0, TouchPhase::Moved, {400.0f, 300.0f}},
                           {1, TouchPhase::Began, {800.0f, 600.0f}}});
    // The delta is measured from the position in the previous frame: (400, 300) - (200, 150).
    EXPECT_EQ(second.touches[0].deltaPosition, glm::vec2(200.0f, 150.0f));

    // The lift's own position counts as the last move.
    Finger(SDL_FINGERUP, 5, 1001, 0.0f, 1.0f);
    const InputFrame third = Frame();
    ExpectTouches(third, {{0, TouchPhase::Ended, {0.0f, 0.0f}},
                          {1, TouchPhase::Stationary, {800.0f, 600.0f}}});
    // An ended touch is reported for one frame and then dropped, which leaves just the second
    // finger.
    EXPECT_EQ(Frame().touches.size(), 1u);
}

TEST_F(SdlInputTest, FingerIdsAreTheLowestFreeButNeverEndAndBeginInOneFrame) {
    // The id is too large for 32 bits, so it also shows that SDL's 64-bit finger ids are accepted.
    Finger(SDL_FINGERDOWN, 1, 9000000000, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 2, 9000000000, 0.2f, 0.2f); // same finger id, other device
    ExpectTouches(Frame(), {{0, TouchPhase::Began, {80.0f, 540.0f}},
                            {1, TouchPhase::Began, {160.0f, 480.0f}}});

    // Id 0 is lifted and a new finger comes down before the next frame: it takes 2,
    // so one frame never needs to end and begin the same id.
    Finger(SDL_FINGERUP, 1, 9000000000, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 1, 7, 0.5f, 0.5f);
    ExpectTouches(Frame(), {{0, TouchPhase::Ended, {80.0f, 540.0f}},
                            {1, TouchPhase::Stationary, {160.0f, 480.0f}},
                            {2, TouchPhase::Began, {400.0f, 300.0f}}});

    // Id 0 is free again because its end was reported in the previous frame. The new touch is
    // listed last: touches stay in the order they came down, not in id order.
    Finger(SDL_FINGERDOWN, 1, 8, 0.5f, 0.5f);
    ExpectTouches(Frame(), {{1, TouchPhase::Stationary, {160.0f, 480.0f}},
                            {2, TouchPhase::Stationary, {400.0f, 300.0f}},
                            {0, TouchPhase::Began, {400.0f, 300.0f}}});
}

TEST_F(SdlInputTest, LeftMouseButtonIsAFingerWhileNoTouchIsDown) {
    MouseMotion(10, 10); // no button held: nothing
    MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT);
    // Mouse positions are already in pixels, so just y is flipped: 600 - 200 = 400. The right
    // button pressed before it adds no touch.
    MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    ExpectTouches(Frame(), {{0, TouchPhase::Began, {100.0f, 400.0f}}});

    MouseMotion(150, 100);
    ExpectTouches(Frame(), {{0, TouchPhase::Moved, {150.0f, 500.0f}}});

    MouseButton(SDL_MOUSEBUTTONUP, 160, 100);
    ExpectTouches(Frame(), {{0, TouchPhase::Ended, {160.0f, 500.0f}}});
    EXPECT_TRUE(Frame().touches.empty());

    // While a real finger is down, the mouse and SDL's copies of touches are ignored.
    Finger(SDL_FINGERDOWN, 1, 1, 0.5f, 0.5f);
    MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f);
    ExpectTouches(Frame(), {{0, TouchPhase::Began, {400.0f, 300.0f}}});
    Finger(SDL_FINGERUP, 1, 1, 0.5f, 0.5f);
    // This frame reports the lifted finger as ended. Without it the next frame would still hold
    // that touch and could not be expected to be empty.
    Frame();
    MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    EXPECT_TRUE(Frame().touches.empty());
}

TEST_F(SdlInputTest, KeysAreNamedInLowerCaseOncePerPress) {
    Key(SDLK_w);
    Key(SDLK_w, true); // held down: not a new press
    Key(SDLK_i);
    Key(SDLK_F11);
    Key(SDLK_LSHIFT);
    Key(SDLK_SPACE);
    // Names are listed in press order, with spaces turned into underscores, as in left_shift.
    EXPECT_EQ(Frame().keysPressed,
              (std::vector<std::string>{"w", "i", "f11", "left_shift", "space"}));
    EXPECT_TRUE(Frame().keysPressed.empty());
}

TEST_F(SdlInputTest, AKeyIsHeldFromItsPressUntilItsRelease) {
    Key(SDLK_UP);
    Key(SDLK_SPACE);
    Key(SDLK_SPACE, false, true);
    // Space went down and up before the poll, so it is no longer held when the frame is built.
    EXPECT_EQ(Frame().keysHeld, std::vector<std::string>{"up"});
    Key(SDLK_UP, true);
    EXPECT_EQ(Frame().keysHeld, std::vector<std::string>{"up"}) << "still held, no new press";
    Key(SDLK_UP, false, true);
    EXPECT_TRUE(Frame().keysHeld.empty());
}

TEST_F(SdlInputTest, ShakeKeysGiveOneFrameOfThreeG) {
    const glm::vec3 rest{0.0f, 0.0f, -1.0f};
    const glm::vec3 shake{0.0f, 0.0f, -3.0f};
    EXPECT_EQ(Frame().acceleration, rest);
    // Neither key is released, so the return to rest after one frame shows that the press triggers
    // the shake and holding the key does not prolong it.
    for (SDL_Keycode key : {SDLK_s, SDLK_ESCAPE}) {
        Key(key);
        const InputFrame shaken = Frame();
        EXPECT_EQ(shaken.acceleration, shake) << SDL_GetKeyName(key);
        EXPECT_EQ(shaken.keysPressed.size(), 1u);
        EXPECT_EQ(Frame().acceleration, rest);
    }
    Key(SDLK_w);
    EXPECT_EQ(Frame().acceleration, rest);
}

TEST(SdlAccelerometerTest, ReadingsInMetresPerSecondSquaredBecomeGWithTheGamesSign) {
    // The reading is divided by standard gravity and negated, so +1 g on z becomes -1 and +2 g on
    // x becomes -2. The negated zeros still compare equal to 0.
    const float faceUp[3] = {0.0f, 0.0f, SDL_STANDARD_GRAVITY};
    const float pushedRight[3] = {2.0f * SDL_STANDARD_GRAVITY, 0.0f, 0.0f};
    EXPECT_EQ(AccelerationFromSensor(faceUp), glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(AccelerationFromSensor(pushedRight), glm::vec3(-2.0f, 0.0f, 0.0f));
}

} // namespace
} // namespace engine
