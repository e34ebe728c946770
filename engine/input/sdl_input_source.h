#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/held_fingers.h"
#include "engine/input/input_source.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The player's real input: SDL touch fingers, the mouse as a finger, keys and the
// accelerometer. Every event the window pumps is handed to HandleEvent; Poll turns
// what came in since the previous poll into the coming frame.
//
// Each SDL finger is one touch with a small finger id (the lowest free one) that is
// stable while it is down. The mouse's left button is a finger too, while no touch
// is down. Keys are named as SDL names them, in lower case with blanks as "_"
// ("w", "escape", "left_shift"): a key is pressed in the frame it goes down and held in
// every frame until it comes up. S and Escape also give one frame of (0, 0, -3) g, the
// stand-in for shaking the device.
class SdlInputSource : public InputSource {
public:
    // No window: the screen is screenSize pixels and mouse coordinates are pixels.
    explicit SdlInputSource(glm::vec2 screenSize);
    // The screen is the window's drawable, in pixels; window must outlive this.
    explicit SdlInputSource(SDL_Window* window);
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;
    ~SdlInputSource() override;

    // Takes one event into the coming frame; kinds that are not input are ignored.
    void HandleEvent(const SDL_Event& event);
    InputFrame Poll(double frameTime, float deltaTime) override;

private:
    struct Sensor;
    void OpenAccelerometer();
    void HandleTouch(const SDL_Event& event);
    void HandleMouse(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    glm::vec2 DrawableSize() const;
    glm::vec2 TouchToPixels(float x, float y) const;
    glm::vec2 MouseToPixels(int x, int y) const;

    SDL_Window* window_ = nullptr;
    glm::vec2 fixedSize_{1920.0f, 1080.0f};
    std::unique_ptr<Sensor> sensor_;
    HeldFingers fingers_;
    std::vector<std::string> keys_;
    std::vector<std::string> heldKeys_; // down and not yet up
    bool shakeKey_ = false;
    glm::vec3 deviceAcceleration_{0.0f, 0.0f, -1.0f};
};

// An SDL accelerometer reading (m/s², gravity read as pointing away from the earth,
// +z toward the viewer) in the game's terms: g, (0, 0, -1) for a device lying face up.
glm::vec3 AccelerationFromSensor(const float reading[3]);

} // namespace engine
