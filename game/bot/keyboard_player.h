#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/finger_tracker.h"
#include "engine/input/input_source.h"

namespace engine {
class Camera;
class Scene;
class SceneObject;
} // namespace engine

namespace game {

// The second player at a desktop with one mouse: keys become a finger on a red rod,
// added to the touches of the input it wraps, and only while the table is in
// two-player form. Left and Right pick the red rod, Up and Down slide it, Space
// swipes across it toward the blue goal. The picked rod's pole lights up under the
// finger as under any other.
class KeyboardPlayer : public engine::InputSource {
public:
    // Both must outlive the player.
    KeyboardPlayer(const engine::Scene& scene, engine::InputSource& inner);

    engine::InputFrame Poll(double frameTime, float deltaTime) override;

private:
    bool Look();
    void Act(const engine::InputFrame& frame, float deltaTime);
    // Where the finger takes the picked rod: on its touch volume, inside the screen.
    glm::vec2 GripPixel(glm::vec2 screenSize) const;
    void Lift();

    const engine::Scene& scene_;
    engine::InputSource& inner_;
    const engine::Camera* camera_ = nullptr;
    std::weak_ptr<void> cameraLife_;         // expires with the table, which may be replaced
    std::vector<engine::SceneObject*> rods_; // red's rods from left to right on the table
    int picked_ = -1;
    engine::FingerTracker finger_;
    bool down_ = false;
    glm::vec2 at_{0.0f};
    bool swiped_ = false; // the finger swiped this frame and comes up next frame
};

} // namespace game
