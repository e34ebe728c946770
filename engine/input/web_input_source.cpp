/*
 * Collects browser events between frames and hands them over as one InputFrame per Poll. The
 * constructor registers the free callbacks with this as their user pointer; they unpack each event
 * and call Touch, Mouse or Key, while Motion is called from elsewhere. Touches and the mouse both
 * end up in fingers_ after conversion to drawing pixels, key names queue in keys_, and the last
 * motion reading is kept until a newer one arrives. Poll empties the key queue and the shake flag,
 * so each press shows up in one frame only.
 */
#include "engine/input/web_input_source.h"

#include <emscripten/html5.h>

#include "engine/input/web_input_mapping.h"

namespace engine {

namespace {

// In g, like deviceAcceleration_, whose value at rest is (0, 0, -1): three times the pull of a
// device lying still.
const glm::vec3 kShakeKeyAcceleration{0.0f, 0.0f, -3.0f};

// True: the page does not scroll, zoom or make mouse events of its own from a touch.
EM_BOOL OnTouch(int kind, const EmscriptenTouchEvent* event, void* user) {
    auto* source = static_cast<WebInputSource*>(user);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The event lists the other fingers still down as well; without this test a second finger
        // landing would send a start for the first one again.
        if (point.isChanged) {
            source->Touch(kind, point.identifier,
                          {static_cast<float>(point.targetX), static_cast<float>(point.targetY)});
        }
    }
    return EM_TRUE;
}

EM_BOOL OnMouse(int kind, const EmscriptenMouseEvent* event, void* user) {
    static_cast<WebInputSource*>(user)->Mouse(
        kind, event->button,
        {static_cast<float>(event->targetX), static_cast<float>(event->targetY)});
    return EM_TRUE;
}

// False: the browser's own keys (reload, developer tools) keep working.
EM_BOOL OnKey(int /*kind*/, const EmscriptenKeyboardEvent* event, void* user) {
    static_cast<WebInputSource*>(user)->Key(event->key, event->code, event->repeat);
    return EM_FALSE;
}

} // namespace

// The callbacks keep the raw this pointer, so the object must stay at one address while
// registered; the deleted copy operations also rule out moving it.
WebInputSource::WebInputSource(std::string canvas) : canvas_(std::move(canvas)) {
    const char* target = canvas_.c_str();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse);
    // Moves and releases outside the canvas still belong to a press that began in it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    // A canvas does not take keyboard focus by default, so keys are listened for on the window.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
}

// A null callback removes the handler. Every registration of the constructor needs its counterpart
// here, with the same target, or a later event would call into a destroyed object.
WebInputSource::~WebInputSource() {
    const char* target = canvas_.c_str();
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

// The browser's identifier ties the moves and the end of a touch to its start, so it is passed on
// unchanged in every branch. The last branch takes touchend, the one remaining kind the
// constructor registers.
void WebInputSource::Touch(int kind, long identifier, glm::vec2 css) {
    const glm::vec2 position = ToPixels(css);
    const HeldFingers::DeviceTouch device{.finger = identifier};
    if (kind == EMSCRIPTEN_EVENT_TOUCHSTART) {
        fingers_.TouchDown(device, position);
    } else if (kind == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        fingers_.TouchMove(device, position);
    } else if (kind == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        fingers_.TouchCancel(device, position);
    } else {
        fingers_.TouchUp(device, position);
    }
}

void WebInputSource::Mouse(int kind, int button, glm::vec2 css) {
    const glm::vec2 position = ToPixels(css);
    // Moves are passed on without looking at the button, since a browser reports button 0 for a
    // move whether or not anything is pressed. Presses and releases count for button 0, the left
    // one, alone.
    if (kind == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        fingers_.MouseMove(position);
    } else if (button == 0 && kind == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        fingers_.MouseDown(position);
    } else if (button == 0 && kind == EMSCRIPTEN_EVENT_MOUSEUP) {
        fingers_.MouseUp(position);
    }
}

void WebInputSource::Key(const std::string& key, const std::string& code, bool repeat) {
    // A key held down sends repeated keydown events; dropping them makes a long press count once,
    // both in the key list and as a shake.
    if (repeat) {
        return;
    }
    std::string name = KeyNameFromBrowser(key, code);
    // The name is still queued below, so these keys arrive as a key press and a shake in the same
    // frame.
    if (name == "s" || name == "escape") {
        shakeKey_ = true;
    }
    if (!name.empty()) {
        keys_.push_back(std::move(name));
    }
}

void WebInputSource::Motion(glm::vec3 includingGravity, int screenAngle) {
    deviceAcceleration_ = AccelerationFromDeviceMotion(includingGravity, screenAngle);
}

glm::vec2 WebInputSource::DrawableSize() const {
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size(canvas_.c_str(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// Both sizes are read anew for every event, so a resized page or a changed pixel density applies
// at once. A canvas 400 CSS pixels wide with 800 drawing pixels, for example, scales x by 2.
glm::vec2 WebInputSource::ToPixels(glm::vec2 css) const {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size(canvas_.c_str(), &width, &height);
    return CanvasPixelsFromCss(css, {static_cast<float>(width), static_cast<float>(height)},
                               DrawableSize());
}

InputFrame WebInputSource::Poll(double /*frameTime*/, float deltaTime) {
    InputFrame frame;
    frame.touches = fingers_.MakeTouches(deltaTime);
    // A pending shake replaces the device reading for this frame without overwriting it, so the
    // next frame returns to the last reading.
    frame.acceleration = shakeKey_ ? kShakeKeyAcceleration : deviceAcceleration_;
    frame.keysPressed = std::move(keys_);
    frame.screenSize = DrawableSize();
    // A moved-from vector is valid but its contents are unspecified; clearing it makes sure the
    // next frame starts with no keys.
    keys_.clear();
    shakeKey_ = false;
    return frame;
}

} // namespace engine
