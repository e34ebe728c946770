#include <cctype>
#include <string>

#include <SDL2/SDL.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/input/sdl_input_source.h"
#include "engine/input/web_input_mapping.h"

namespace engine {
namespace {

constexpr float kG = 9.80665f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

TEST(WebInputMappingTest, CssPointsBecomeDrawingPixelsFromTheBottomLeft) {
    // A phone sideways at device pixel ratio 2: 844x390 CSS pixels, 1688x780 drawn.
    const glm::vec2 css{844.0f, 390.0f};
    const glm::vec2 pixels{1688.0f, 780.0f};
    const struct {
        glm::vec2 in;
        glm::vec2 out;
    } cases[] = {
        {{0.0f, 0.0f}, {0.0f, 780.0f}},
        {{844.0f, 390.0f}, {1688.0f, 0.0f}},
        {{422.0f, 97.5f}, {844.0f, 585.0f}},
    };
    for (const auto& c : cases) {
        const glm::vec2 out = CanvasPixelsFromCss(c.in, css, pixels);
        EXPECT_FLOAT_EQ(out.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_FLOAT_EQ(out.y, c.out.y) << c.in.x << "," << c.in.y;
    }
    // A canvas not laid out yet has no CSS size: the point is only flipped.
    const glm::vec2 unscaled = CanvasPixelsFromCss({10.0f, 20.0f}, {0.0f, 0.0f}, {100.0f, 50.0f});
    EXPECT_FLOAT_EQ(unscaled.x, 10.0f);
    EXPECT_FLOAT_EQ(unscaled.y, 30.0f);
}

// The same physical pose reads the same in the game however the screen is turned: the
// browser reports the device's own axes, the game wants the picture's.
TEST(WebInputMappingTest, MotionReadsInThePicturesAxesInGLikeTheDesktop) {
    const struct {
        const char* pose;
        glm::vec3 reading; // accelerationIncludingGravity, m/s²
        int angle;
        glm::vec3 game;
    } cases[] = {
        {"face up, portrait", {0.0f, 0.0f, kG}, 0, {0.0f, 0.0f, -1.0f}},
        {"face up, sideways", {0.0f, 0.0f, kG}, 90, {0.0f, 0.0f, -1.0f}},
        {"upright, portrait", {0.0f, kG, 0.0f}, 0, {0.0f, -1.0f, 0.0f}},
        {"upright, turned counter-clockwise", {kG, 0.0f, 0.0f}, 90, {0.0f, -1.0f, 0.0f}},
        {"upright, upside down", {0.0f, -kG, 0.0f}, 180, {0.0f, -1.0f, 0.0f}},
        {"upright, turned clockwise", {-kG, 0.0f, 0.0f}, 270, {0.0f, -1.0f, 0.0f}},
        {"upright, turned clockwise, angle -90", {-kG, 0.0f, 0.0f}, -90, {0.0f, -1.0f, 0.0f}},
        {"sideways, picture's right edge down", {0.0f, kG, 0.0f}, 90, {1.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pose);
        ExpectNear(AccelerationFromDeviceMotion(c.reading, c.angle), c.game);
    }
    // A device whose picture is not turned reads as the desktop's SDL sensor does.
    const float sdl[3] = {1.5f, -2.0f, 9.0f};
    ExpectNear(AccelerationFromDeviceMotion({1.5f, -2.0f, 9.0f}, 0), AccelerationFromSensor(sdl));
}

// As the desktop build names a key: SDL's name, lower case, blanks as "_".
std::string DesktopName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) {
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

TEST(WebInputMappingTest, KeysAreNamedAsOnTheDesktop) {
    const struct {
        const char* key;
        const char* code;
        SDL_Keycode desktop;
    } cases[] = {
        {"s", "KeyS", SDLK_s},
        {"S", "KeyS", SDLK_s}, // with shift held
        {"7", "Digit7", SDLK_7},
        {"Escape", "Escape", SDLK_ESCAPE},
        {" ", "Space", SDLK_SPACE},
        {"Enter", "Enter", SDLK_RETURN},
        {"Enter", "NumpadEnter", SDLK_KP_ENTER},
        {"Backspace", "Backspace", SDLK_BACKSPACE},
        {"Tab", "Tab", SDLK_TAB},
        {"Shift", "ShiftLeft", SDLK_LSHIFT},
        {"Control", "ControlRight", SDLK_RCTRL},
        {"Alt", "AltLeft", SDLK_LALT},
        {"ArrowUp", "ArrowUp", SDLK_UP},
        {"ArrowLeft", "ArrowLeft", SDLK_LEFT},
        {"PageDown", "PageDown", SDLK_PAGEDOWN},
        {"F11", "F11", SDLK_F11},
        {",", "Comma", SDLK_COMMA},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyNameFromBrowser(c.key, c.code), DesktopName(c.desktop))
            << c.key << " / " << c.code;
    }
    EXPECT_EQ(KeyNameFromBrowser("Dead", "Quote"), "");
    EXPECT_EQ(KeyNameFromBrowser("Unidentified", ""), "");
    EXPECT_EQ(KeyNameFromBrowser("\xc3\xa9", "Digit2"), "\xc3\xa9"); // é, one character
}

} // namespace
} // namespace engine
