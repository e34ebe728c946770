/*
 * Converts raw browser values into the units, axes and key names the game uses. The functions keep
 * no state and call no browser API, so the caller passes in the canvas sizes and the screen angle.
 * Points are scaled and flipped to y up, motion is turned to match the picture and divided into g,
 * and keys are looked up in two tables before the plain character rule applies.
 */
#include "engine/input/web_input_mapping.h"

#include <cctype>
#include <utility>

namespace engine {

namespace {

// The standard gravity SDL divides by as well.
constexpr float kStandardGravity = 9.80665f;

// Keys whose browser name differs from the desktop's, by KeyboardEvent.key.
constexpr std::pair<std::string_view, std::string_view> kNamedKeys[] = {
    {" ", "space"},           {"Enter", "return"},
    {"Escape", "escape"},     {"Backspace", "backspace"},
    {"Tab", "tab"},           {"Delete", "delete"},
    {"Insert", "insert"},     {"Home", "home"},
    {"End", "end"},           {"PageUp", "pageup"},
    {"PageDown", "pagedown"}, {"ArrowUp", "up"},
    {"ArrowDown", "down"},    {"ArrowLeft", "left"},
    {"ArrowRight", "right"},  {"CapsLock", "capslock"},
};

// Keys the desktop names by their side, by KeyboardEvent.code.
constexpr std::pair<std::string_view, std::string_view> kSidedKeys[] = {
    {"ShiftLeft", "left_shift"},    {"ShiftRight", "right_shift"}, {"ControlLeft", "left_ctrl"},
    {"ControlRight", "right_ctrl"}, {"AltLeft", "left_alt"},       {"AltRight", "right_alt"},
    {"MetaLeft", "left_gui"},       {"MetaRight", "right_gui"},    {"NumpadEnter", "keypad_enter"},
};

// Lowers ASCII letters only; the bytes of longer UTF-8 characters pass through unchanged.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            c = static_cast<char>(std::tolower(byte));
        }
    }
    return lower;
}

// Accepts F and one or two digits, such as F5 or F12. A lone F is too short and counts as a letter
// instead.
bool IsFunctionKey(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') {
        return false;
    }
    for (const char c : key.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// One character, in one byte or one UTF-8 sequence.
bool IsOneCharacter(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    // The first byte tells how long a UTF-8 sequence is: 0xC3 starts two bytes, 0xE2 three, 0xF0
    // four. A word such as "Dead" starts with a one-byte letter but has four bytes, so it is
    // refused.
    const auto lead = static_cast<unsigned char>(key[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return key.size() == length;
}

} // namespace

// With a canvas of 300 by 150 CSS pixels and 600 by 300 drawing pixels, (10, 20) becomes (20,
// 260).
glm::vec2 CanvasPixelsFromCss(glm::vec2 css, glm::vec2 cssSize, glm::vec2 pixelSize) {
    const glm::vec2 scale{cssSize.x > 0.0f ? pixelSize.x / cssSize.x : 1.0f,
                          cssSize.y > 0.0f ? pixelSize.y / cssSize.y : 1.0f};
    return {css.x * scale.x, pixelSize.y - css.y * scale.y};
}

// The angle is first brought into 0 to 359 and then rounded to the nearest quarter turn: -90
// becomes 270 and gives 3, while 350 rounds up to a full turn and gives 0.
glm::vec3 AccelerationFromDeviceMotion(glm::vec3 includingGravity, int screenAngle) {
    // The picture is turned by the screen angle against the device, so device axes turn
    // by the same angle into the picture's.
    const int quarter = ((screenAngle % 360 + 360) % 360 + 45) / 90 % 4;
    const float x = includingGravity.x;
    const float y = includingGravity.y;
    glm::vec2 shown{x, y};
    // With the device turned counter-clockwise its right edge is up and x reads about 9.81. That
    // moves to y here, and the division below makes it about -1, pointing down the picture.
    if (quarter == 1) {
        shown = {-y, x};
    } else if (quarter == 2) {
        shown = {-x, -y};
    } else if (quarter == 3) {
        shown = {y, -x};
    }
    // Only x and y turn with the screen; z is the axis of the turn. The minus sign makes the
    // result point along gravity.
    return glm::vec3(shown, includingGravity.z) / -kStandardGravity;
}

std::string KeyNameFromBrowser(std::string_view key, std::string_view code) {
    // The code is tried first because the key alone can't tell the sides apart: both shifts report
    // "Shift", and the keypad's Enter would be taken for "return".
    for (const auto& [browser, desktop] : kSidedKeys) {
        if (code == browser) {
            return std::string(desktop);
        }
    }
    // This table comes before the one-character rule, which would otherwise return the space bar
    // as a blank and break the one-word form of names.
    for (const auto& [browser, desktop] : kNamedKeys) {
        if (key == browser) {
            return std::string(desktop);
        }
    }
    // "W" and "w" both give "w", so Shift or Caps Lock does not change a letter's name.
    if (IsFunctionKey(key) || IsOneCharacter(key)) {
        return Lower(key);
    }
    return {};
}

} // namespace engine
