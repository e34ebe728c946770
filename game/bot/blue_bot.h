#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/finger_tracker.h"
#include "engine/input/input_source.h"

namespace engine {
class Camera;
class Scene;
class SceneObject;
} // namespace engine

namespace game {

// A beginner playing the blue side with one finger. It looks at the table only as the
// camera shows it (where the ball and the blue rods and figures appear) and acts only
// through touches: it takes the rod nearest the ball, drags it so a figure stands in
// the ball's path, and swipes toward the red goal when a figure holds the ball. A ball
// that lies still gets a stroke of the finger toward red.
class BlueBot : public engine::InputSource {
public:
    // The scene must outlive the bot; seed drives the bot's own hesitations.
    BlueBot(const engine::Scene& scene, std::uint64_t seed);

    engine::InputFrame Poll(double frameTime, float deltaTime) override;

private:
    struct Rod {
        engine::SceneObject* object = nullptr;
        float touchHeight = 0.0f; // above the rod's axis, where a finger takes it
        std::vector<engine::SceneObject*> figures;
    };

    bool Look();
    // Taps the start button while it shows, as a person would to begin.
    bool PressStart();
    // Where the camera shows a world point, and the table point at height y seen there.
    glm::vec2 Pixel(glm::vec3 world) const;
    glm::vec3 TablePoint(glm::vec2 pixel, float y) const;
    glm::vec2 RodPixel(const Rod& rod, float z) const;
    int ChooseRod(glm::vec3 ball) const;
    int HoldingRod(glm::vec3 ball) const;
    // Strokes over a resting ball, one frame down and one frame across; true while busy.
    bool Push(glm::vec3 ball);
    void Play(float deltaTime);

    const engine::Scene& scene_;
    std::mt19937 random_;
    const engine::Camera* camera_ = nullptr;
    engine::SceneObject* ball_ = nullptr;
    std::vector<Rod> rods_;

    engine::FingerTracker fingers_;
    std::deque<glm::vec3> seenBall_; // newest last
    int heldRod_ = -1;               // the rod under the finger, -1 when it is up
    float grabOffset_ = 0.0f;        // finger z less rod z when it took the rod
    float fingerZ_ = 0.0f;
    int wantedRod_ = -1;
    int wantedFrames_ = 0;
    int underRod_ = -1;      // the rod whose figure the ball is under
    float underTime_ = 0.0f; // for how long
    float holdTime_ = 0.0f;  // how long a blue figure has held the ball
    float shootAfter_ = 0.0f;
    float stillTime_ = 0.0f; // how long the ball has lain still
    bool swiped_ = false;
    int pushFrame_ = 0; // 1: the push finger is down, 2: it has stroked over the ball
    glm::vec2 pushStroke_{0.0f};
    bool startDown_ = false;
};

} // namespace game
