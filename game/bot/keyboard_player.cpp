#include "game/bot/keyboard_player.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "game/control/touch_manager.h"

namespace game {

namespace {

constexpr int kKeyFinger = 20; // clear of the lowest ids that real fingers take
constexpr float kSlidePixelsPerSecond = 900.0f;
constexpr float kSwipePixels = 70.0f; // in one frame: a hard shot
constexpr float kEdgeMargin = 12.0f;  // pixels a finger keeps from the screen's edge

} // namespace

KeyboardPlayer::KeyboardPlayer(const engine::Scene& scene, engine::InputSource& inner)
    : scene_(scene), inner_(inner) {}

bool KeyboardPlayer::Look() {
    if (!camera_ || cameraLife_.expired()) {
        const engine::SceneObject* camera = scene_.Find("Main Camera");
        camera_ = camera ? camera->GetComponent<engine::Camera>() : nullptr;
        cameraLife_ = camera_ ? camera_->LifeToken() : std::weak_ptr<void>();
        rods_ = scene_.FindAllWithTag("OpponentRod");
        std::sort(rods_.begin(), rods_.end(), [](const auto* a, const auto* b) {
            return a->GetTransform().Position().x < b->GetTransform().Position().x;
        });
        picked_ = rods_.empty() ? -1 : static_cast<int>(rods_.size()) - 1; // the goalkeeper
    }
    return camera_ && picked_ >= 0;
}

engine::InputFrame KeyboardPlayer::Poll(double frameTime, float deltaTime) {
    engine::InputFrame frame = inner_.Poll(frameTime, deltaTime);
    const engine::SceneObject* table = scene_.FindWithTag("FootballTable");
    const auto* touch = table ? table->GetComponent<TouchManager>() : nullptr;
    if (touch && !touch->isSingleplayer && Look()) {
        Act(frame, deltaTime);
    } else {
        Lift();
    }
    for (const engine::Touch& key : finger_.MakeTouches(deltaTime)) {
        frame.touches.push_back(key);
    }
    return frame;
}

glm::vec2 KeyboardPlayer::GripPixel(glm::vec2 screenSize) const {
    // The middle of the part of the touch volume that the screen shows, so the finger
    // has room to go either way.
    const engine::SceneObject& rod = *rods_[picked_];
    glm::vec3 centre = rod.GetTransform().Position();
    float reach = 0.0f;
    if (const auto* capsule = rod.GetComponent<engine::CapsuleCollider>()) {
        centre.y += capsule->Radius();
        centre.z += capsule->Center().z;
        reach = capsule->Height() / 2 - capsule->Radius();
    }
    const glm::vec3 near = camera_->WorldToScreenPoint(centre - glm::vec3(0, 0, reach));
    const glm::vec3 far = camera_->WorldToScreenPoint(centre + glm::vec3(0, 0, reach));
    const float low = std::max(std::min(near.y, far.y), kEdgeMargin);
    const float high = std::min(std::max(near.y, far.y), screenSize.y - kEdgeMargin);
    return {(near.x + far.x) / 2, (low + high) / 2};
}

void KeyboardPlayer::Lift() {
    if (down_) {
        finger_.FingerUp(kKeyFinger);
        down_ = false;
    }
    swiped_ = false;
}

void KeyboardPlayer::Act(const engine::InputFrame& frame, float deltaTime) {
    if (swiped_) {
        Lift();
        return;
    }
    const int step = (frame.KeyPressed("right") ? 1 : 0) - (frame.KeyPressed("left") ? 1 : 0);
    if (step != 0) {
        picked_ = std::clamp(picked_ + step, 0, static_cast<int>(rods_.size()) - 1);
        Lift(); // the finger comes down on the new rod with the next key
        return;
    }
    const float slide = (frame.KeyHeld("up") ? 1.0f : 0.0f) - (frame.KeyHeld("down") ? 1.0f : 0.0f);
    const bool shoot = frame.KeyPressed("space");
    if (!down_ && (slide != 0.0f || shoot)) {
        at_ = GripPixel(frame.screenSize);
        finger_.FingerDown(kKeyFinger, at_);
        down_ = true;
        return; // the rod is bound this frame and follows from the next
    }
    if (!down_) {
        return;
    }
    if (shoot) {
        at_.x -= kSwipePixels; // toward the blue goal
        finger_.FingerMove(kKeyFinger, at_);
        swiped_ = true;
        return;
    }
    const float y = at_.y + slide * kSlidePixelsPerSecond * deltaTime;
    if (y < kEdgeMargin || y > frame.screenSize.y - kEdgeMargin) {
        Lift(); // at the screen's edge: grip the rod afresh
        return;
    }
    at_.y = y;
    finger_.FingerMove(kKeyFinger, at_);
}

} // namespace game
