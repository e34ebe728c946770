#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// How browser input reads in the game's terms, apart from the browser itself so that it
// is tested on the desktop too.

// A point in the canvas's CSS pixels (from its top-left corner) in the canvas's drawing
// pixels from its bottom-left corner, as the game counts touches. cssSize and pixelSize
// are the canvas's size in each; a zero CSS size leaves the point unscaled.
glm::vec2 CanvasPixelsFromCss(glm::vec2 css, glm::vec2 cssSize, glm::vec2 pixelSize);

// A devicemotion accelerationIncludingGravity reading (m/s², in the device's own frame:
// x to the right and y up in its natural orientation, z out of the screen; a device
// lying face up reads +9.81 on z) in the game's terms: g, turned into the frame of the
// screen as shown. screenAngle is the screen's rotation from the natural orientation in
// degrees (screen.orientation.angle: 90 with the device turned counter-clockwise, 270
// clockwise). So x runs to the right of the picture and y up it whichever way the
// device is held, and a device lying face up reads (0, 0, -1), as on the desktop.
glm::vec3 AccelerationFromDeviceMotion(glm::vec3 includingGravity, int screenAngle);

// A KeyboardEvent's key and code as the desktop build names the key: lower case with
// blanks as "_" ("w", "escape", "left_shift", "return", "space", "up"); empty for keys
// it has no name for.
std::string KeyNameFromBrowser(std::string_view key, std::string_view code);

} // namespace engine
