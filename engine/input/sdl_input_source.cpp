/*
 * Collects SDL events between frames and hands them over as one InputFrame per Poll. HandleEvent
 * sorts each event into the finger state, the key lists or the latest accelerometer reading, with
 * positions converted to bottom-left pixels on the way in. Poll then empties what belongs to a
 * single frame, the pressed keys and the shake flag, and keeps what lasts: held keys and
 * acceleration. Events must therefore be handed in before the Poll that should show them.
 */
#include "engine/input/sdl_input_source.h"

#include <algorithm>
#include <cctype>

#include <SDL2/SDL.h>

#include "engine/core/log.h"

namespace engine {

namespace {

const glm::vec3 kShakeKeyAcceleration{0.0f, 0.0f, -3.0f};

// SDL's key name in lower case with blanks as "_", so that it stays one word in an
// input script; empty for keys SDL has no name for.
std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) {
        // The character functions need a non-negative value, and plain char may be signed. Bytes
        // from 0x80 up are parts of UTF-8 characters and keep their value.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isspace(byte)) {
            c = '_';
        } else if (byte < 0x80) {
            c = static_cast<char>(std::tolower(byte));
        }
    }
    return name;
}

} // namespace

// The subsystem flag is separate from the handle because the subsystem can start without any
// accelerometer being found, and must still be quit once.
struct SdlInputSource::Sensor {
    SDL_Sensor* handle = nullptr;
    SDL_SensorID instanceId = -1;
    bool subsystem = false;
};

SdlInputSource::SdlInputSource(glm::vec2 screenSize) : fixedSize_(screenSize) {
    OpenAccelerometer();
}

SdlInputSource::SdlInputSource(SDL_Window* window) : window_(window) {
    OpenAccelerometer();
}

// The sensor is closed before its subsystem goes down. The window is not owned and is left alone.
SdlInputSource::~SdlInputSource() {
    if (sensor_->handle) {
        SDL_SensorClose(sensor_->handle);
    }
    if (sensor_->subsystem) {
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
}

void SdlInputSource::OpenAccelerometer() {
    // Created before any early return, so the other methods can use sensor_ without a null check.
    sensor_ = std::make_unique<Sensor>();
    // Most desktops have no sensor; that is not an error.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
        return;
    }
    sensor_->subsystem = true;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) {
            continue;
        }
        // An accelerometer that fails to open is passed over for the next; with none, the
        // acceleration stays at (0, 0, -1).
        sensor_->handle = SDL_SensorOpen(i);
        if (sensor_->handle) {
            // Sensor events carry this instance id, not the device index i.
            sensor_->instanceId = SDL_SensorGetInstanceID(sensor_->handle);
            Log::Info(std::string("accelerometer: ") + SDL_SensorGetName(sensor_->handle));
            return;
        }
    }
}

void SdlInputSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleTouch(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        HandleMouse(event);
        break;
    case SDL_KEYDOWN:
        HandleKey(event);
        break;
    case SDL_KEYUP:
        std::erase(heldKeys_, KeyName(event.key.keysym.sym));
        break;
    case SDL_SENSORUPDATE:
        if (sensor_->handle && event.sensor.which == sensor_->instanceId) {
            deviceAcceleration_ = AccelerationFromSensor(event.sensor.data);
        }
        break;
    default:
        break;
    }
}

void SdlInputSource::HandleTouch(const SDL_Event& event) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    // SDL can mirror the mouse as a touch device; the mouse is handled as itself.
    if (touch.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    const glm::vec2 position = TouchToPixels(touch.x, touch.y);
    // Both ids are kept, so equal finger ids on two touch devices can be told apart.
    const HeldFingers::DeviceTouch device{.device = touch.touchId, .finger = touch.fingerId};
    if (event.type == SDL_FINGERDOWN) {
        fingers_.TouchDown(device, position);
    } else if (event.type == SDL_FINGERMOTION) {
        fingers_.TouchMove(device, position);
    } else {
        fingers_.TouchUp(device, position);
    }
}

void SdlInputSource::HandleMouse(const SDL_Event& event) {
    // SDL also reports each touch as a mouse; that touch is already a finger.
    const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
    if (which == SDL_TOUCH_MOUSEID) {
        return;
    }
    // Motion is passed on whether or not a button is down, and returns before event.button is
    // read, which is valid for button events only.
    if (event.type == SDL_MOUSEMOTION) {
        fingers_.MouseMove(MouseToPixels(event.motion.x, event.motion.y));
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const glm::vec2 position = MouseToPixels(event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        fingers_.MouseDown(position);
    } else {
        fingers_.MouseUp(position);
    }
}

void SdlInputSource::HandleKey(const SDL_Event& event) {
    // Auto-repeat is dropped, so holding a key gives one press.
    if (event.key.repeat) {
        return;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_s || key == SDLK_ESCAPE) {
        shakeKey_ = true;
    }
    std::string name = KeyName(key);
    if (!name.empty()) {
        // Each name is held once, but every press is listed: a key tapped between two polls is
        // pressed in the next frame without being held.
        if (std::find(heldKeys_.begin(), heldKeys_.end(), name) == heldKeys_.end()) {
            heldKeys_.push_back(name);
        }
        keys_.push_back(std::move(name));
    }
}

// Asked afresh on each call, so a resized window takes effect at once.
glm::vec2 SdlInputSource::DrawableSize() const {
    if (!window_) {
        return fixedSize_;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// SDL gives touches in 0..1 across the window with y down; the game counts pixels
// from the bottom-left corner.
glm::vec2 SdlInputSource::TouchToPixels(float x, float y) const {
    // On a 1920 x 1080 drawable, a touch at (0.25, 0.25) becomes (480, 810).
    const glm::vec2 size = DrawableSize();
    return {x * size.x, (1.0f - y) * size.y};
}

// Mouse coordinates are window points, which differ from pixels on high-DPI screens.
glm::vec2 SdlInputSource::MouseToPixels(int x, int y) const {
    const glm::vec2 pixels = DrawableSize();
    glm::vec2 points = pixels;
    if (window_) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        points = {static_cast<float>(width), static_cast<float>(height)};
    }
    // With a 960 x 540 window on a 1920 x 1080 drawable the scale is 2, so the mouse at (100, 40)
    // becomes (200, 1000). A side of zero points, which cannot be divided by, gets scale 1.
    const glm::vec2 scale{points.x > 0.0f ? pixels.x / points.x : 1.0f,
                          points.y > 0.0f ? pixels.y / points.y : 1.0f};
    return {static_cast<float>(x) * scale.x, pixels.y - static_cast<float>(y) * scale.y};
}

InputFrame SdlInputSource::Poll(double /*frameTime*/, float deltaTime) {
    InputFrame frame;
    frame.touches = fingers_.MakeTouches(deltaTime);
    frame.acceleration = shakeKey_ ? kShakeKeyAcceleration : deviceAcceleration_;
    frame.keysPressed = std::move(keys_);
    frame.keysHeld = heldKeys_;
    frame.screenSize = DrawableSize();
    // A moved-from vector has no promised content, so it is cleared before the next events arrive.
    keys_.clear();
    shakeKey_ = false;
    return frame;
}

glm::vec3 AccelerationFromSensor(const float reading[3]) {
    // Lying face up, a device reads about (0, 0, 9.81); dividing by minus standard gravity gives
    // (0, 0, -1).
    return glm::vec3(reading[0], reading[1], reading[2]) / -SDL_STANDARD_GRAVITY;
}

} // namespace engine
