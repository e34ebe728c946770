#include "game/bot/blue_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

constexpr int kFreeFinger = 0;
constexpr int kKeeperFinger = 3;
constexpr int kPushFinger = 1;
constexpr int kMenuFinger = 2;
constexpr std::size_t kReactionFrames = 12; // the ball the bot reacts to is this old
constexpr float kFingerSpeed = 2.0f;        // table units per second along a rod
constexpr float kHoldDistanceX = 0.02f;     // a ball this close to a rod's x lies under it
constexpr float kHoldDistanceZ = 0.035f;
constexpr float kStillSpeed = 0.03f;    // units per second
constexpr float kSwipePixels = 70.0f;   // in one frame: a hard shot
constexpr int kSwitchFrames = 4;        // a new rod must stay the choice this long
constexpr float kPushAfter = 1.0f;      // seconds a ball lies still before a push
constexpr float kPushPixels = 10.0f;    // the push stroke's half length
constexpr float kHoldSeconds = 0.12f;   // under a figure this long: held
constexpr float kComingSpeed = 0.3f;    // a ball this fast toward blue is on its way
constexpr float kReachZ = 0.3325f;      // the ball's centre against a side wall
constexpr float kOwnGoalU = -0.6f;      // the own goal's x, counted toward the other goal
constexpr float kGoalLineX = 0.6f;      // |x| of both goal lines
constexpr float kAheadDistance = 0.05f; // along the table, to find the goal's way on screen
constexpr float kMiddleMargin = 60.0f;  // pixels a finger keeps from the screen's middle
constexpr float kEdgeMargin = 10.0f;    // and from the screen's edge
constexpr float kStandAside = 0.06f;    // a figure this far beside the ball leaves it free

} // namespace

BlueBot::BlueBot(const engine::Scene& scene, std::uint64_t seed, glm::vec2 screenSize, BotRole role)
    : scene_(scene), side_(role.side), half_(role.half), startButton_(std::move(role.startButton)),
      firstFinger_(role.firstFinger),
      random_(static_cast<std::mt19937::result_type>(seed ^ 0x5bd1e995u)), screenSize_(screenSize) {
    hands_[0].finger = firstFinger_ + kFreeFinger;
    hands_[1].finger = firstFinger_ + kKeeperFinger;
}

bool BlueBot::Look() {
    if (!camera_ || cameraLife_.expired()) {
        engine::SceneObject* camera = scene_.Find("Main Camera");
        camera_ = camera ? camera->GetComponent<engine::Camera>() : nullptr;
        cameraLife_ = camera_ ? camera_->LifeToken() : std::weak_ptr<void>();
        ball_ = scene_.Find("Ball");
        rods_.clear();
        const bool blue = side_ == BotRole::Side::Blue;
        for (engine::SceneObject* object :
             scene_.FindAllWithTag(blue ? "PlayerRod" : "OpponentRod")) {
            Rod rod;
            rod.object = object;
            const auto* capsule = object->GetComponent<engine::CapsuleCollider>();
            rod.touchHeight = capsule ? capsule->Radius() : 0.0f;
            for (engine::Transform* child : object->GetTransform().Children()) {
                if (child->Owner().Tag() == (blue ? "PlayerLittleMan" : "OpponentLittleMan")) {
                    rod.figures.push_back(&child->Owner());
                }
            }
            if (!rod.figures.empty()) {
                rods_.push_back(rod);
            }
        }
        // Rods never move along x: the goalkeeper stays the rod nearest the own goal.
        keeperRod_ = rods_.empty() ? -1 : 0;
        for (int i = 1; i < static_cast<int>(rods_.size()); ++i) {
            if (Forward(rods_[i].object->GetTransform().Position().x) <
                Forward(rods_[keeperRod_].object->GetTransform().Position().x)) {
                keeperRod_ = i;
            }
        }
    }
    return camera_ && ball_ && !rods_.empty();
}

glm::vec2 BlueBot::Pixel(glm::vec3 world) const {
    const glm::vec3 screen = camera_->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

glm::vec3 BlueBot::TablePoint(glm::vec2 pixel, float y) const {
    const engine::Ray ray = camera_->ScreenPointToRay(pixel);
    if (std::abs(ray.direction.y) < 1e-6f) {
        return ray.origin;
    }
    return ray.origin + ray.direction * ((y - ray.origin.y) / ray.direction.y);
}

glm::vec2 BlueBot::RodPixel(const Rod& rod, float z) const {
    glm::vec3 point = rod.object->GetTransform().Position();
    point.y += rod.touchHeight;
    point.z = z;
    return Pixel(point);
}

int BlueBot::ChooseRod(glm::vec3 ball) const {
    // The rod nearest the ball that still stands between it and the own goal; behind
    // every rod, the goalkeeper.
    int best = keeperRod_;
    float bestGap = std::numeric_limits<float>::max();
    const float ballU = Forward(ball.x);
    for (int i = 0; i < static_cast<int>(rods_.size()); ++i) {
        const float u = Forward(rods_[i].object->GetTransform().Position().x);
        if (u <= ballU + 0.02f && ballU - u < bestGap) {
            bestGap = ballU - u;
            best = i;
        }
    }
    return best;
}

bool BlueBot::OnOwnHalf(glm::vec2 pixel) const {
    switch (half_) {
    case BotRole::Half::Whole:
        return true;
    case BotRole::Half::Bottom:
        return pixel.y < screenSize_.y / 2;
    case BotRole::Half::Top:
        return pixel.y > screenSize_.y / 2;
    }
    return true;
}

glm::vec2 BlueBot::GripRange(const Rod& rod) const {
    const glm::vec3 at = rod.object->GetTransform().Position();
    glm::vec2 range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    if (const auto* capsule = rod.object->GetComponent<engine::CapsuleCollider>()) {
        const float reach = capsule->Height() / 2 - capsule->Radius();
        range = glm::vec2(at.z + capsule->Center().z - reach, at.z + capsule->Center().z + reach);
    }
    if (half_ == BotRole::Half::Whole) {
        return range;
    }
    // The screen's middle row and its own edge, seen along the rod, kept clear of the
    // middle by a swipe's sideways reach.
    const float y = at.y + rod.touchHeight;
    const float x = Pixel(at).x;
    const float middle = screenSize_.y / 2;
    const float edge = half_ == BotRole::Half::Bottom ? kEdgeMargin : screenSize_.y - kEdgeMargin;
    const float awayFromMiddle = half_ == BotRole::Half::Bottom ? -kMiddleMargin : kMiddleMargin;
    const float zMiddle = TablePoint({x, middle + awayFromMiddle}, y).z;
    const float zEdge = TablePoint({x, edge}, y).z;
    return {std::max(range.x, std::min(zMiddle, zEdge)),
            std::min(range.y, std::max(zMiddle, zEdge))};
}

int BlueBot::HoldingRod(glm::vec3 ball) const {
    for (int i = 0; i < static_cast<int>(rods_.size()); ++i) {
        if (std::abs(rods_[i].object->GetTransform().Position().x - ball.x) >= kHoldDistanceX) {
            continue;
        }
        for (const engine::SceneObject* figure : rods_[i].figures) {
            if (std::abs(figure->GetTransform().Position().z - ball.z) < kHoldDistanceZ) {
                return i;
            }
        }
    }
    return -1;
}

bool BlueBot::PressStart() {
    if (startDown_) {
        fingers_.FingerUp(firstFinger_ + kMenuFinger);
        startDown_ = false;
        return true;
    }
    if (startButton_.empty()) {
        return false;
    }
    // The walk through the scene is made again only when its structure has changed.
    if (startVersion_ != scene_.StructureVersion()) {
        start_ = scene_.Find(startButton_);
        startVersion_ = scene_.StructureVersion();
    }
    const engine::SceneObject* start = start_;
    const engine::Button* button = start ? start->GetComponent<engine::Button>() : nullptr;
    const engine::RectTransform* place =
        start ? start->GetComponent<engine::RectTransform>() : nullptr;
    if (!button || !place || !button->IsActiveAndEnabled() || !button->Interactable()) {
        return false;
    }
    fingers_.FingerDown(firstFinger_ + kMenuFinger, place->Position());
    startDown_ = true;
    return true;
}

engine::InputFrame BlueBot::Poll(double /*frameTime*/, float deltaTime) {
    engine::InputFrame frame;
    frame.screenSize = screenSize_;
    frame.touches = PollTouches(deltaTime);
    return frame;
}

std::vector<engine::Touch> BlueBot::PollTouches(float deltaTime) {
    // A held scene (a replay) is watched, not played: the bot's fingers wait where they
    // are, so the match goes on after the hold as it would have without it.
    if (scene_.Held()) {
        return {};
    }
    if (!PressStart() && Look()) {
        Play(deltaTime);
    }
    return fingers_.MakeTouches(deltaTime);
}

bool BlueBot::Push(glm::vec3 ball) {
    if (pushFrame_ == 1) {
        fingers_.FingerMove(firstFinger_ + kPushFinger, Pixel(ball) + pushStroke_);
        pushFrame_ = 2;
        return true;
    }
    if (pushFrame_ == 2) {
        fingers_.FingerUp(firstFinger_ + kPushFinger);
        pushFrame_ = 0;
        return true;
    }
    return false;
}

void BlueBot::Lift(Hand& hand) {
    if (hand.rod >= 0) {
        fingers_.FingerUp(hand.finger);
        hand.rod = -1;
    }
    hand.swiped = false;
}

void BlueBot::Take(Hand& hand, int rodIndex) {
    const Rod& rod = rods_[rodIndex];
    const float rodZ = rod.object->GetTransform().Position().z;
    const float jitter = std::uniform_real_distribution<float>(-0.02f, 0.02f)(random_);
    float z = rodZ + jitter;
    if (half_ != BotRole::Half::Whole) {
        // Grips in the middle of the reach, so the rod can go either way before a regrip.
        const glm::vec2 range = GripRange(rod);
        if (range.x > range.y) {
            return; // the rod's volume does not reach this half now
        }
        z = std::clamp((range.x + range.y) / 2 + jitter, range.x, range.y);
    }
    hand.grabOffset = z - rodZ;
    hand.fingerZ = z;
    fingers_.FingerDown(hand.finger, RodPixel(rod, hand.fingerZ));
    hand.rod = rodIndex;
}

float BlueBot::BlockingZ(int rodIndex, glm::vec3 ball, glm::vec3 velocity) const {
    const float rodU = Forward(rods_[rodIndex].object->GetTransform().Position().x);
    const float ballU = Forward(ball.x);
    const float velocityU = Forward(velocity.x);
    if (ballU <= rodU) {
        // Behind the rod: stand aside so the ball can be stroked past the figures.
        return ball.z > 0.0f ? ball.z - kStandAside : ball.z + kStandAside;
    }
    if (velocityU < -kComingSpeed) {
        // Where the ball will cross the rod, folded back off the side walls.
        const float z = ball.z + velocity.z * (rodU - ballU) / velocityU;
        const float span = 2.0f * kReachZ;
        float folded = std::fmod(z + kReachZ, 2.0f * span);
        if (folded < 0.0f) {
            folded += 2.0f * span;
        }
        return folded < span ? folded - kReachZ : 3.0f * kReachZ - folded;
    }
    // Otherwise stand on the line from the ball to the middle of the own goal.
    return ball.z * (rodU - kOwnGoalU) / (ballU - kOwnGoalU);
}

void BlueBot::Follow(Hand& hand, float ballZ, float deltaTime) {
    // Put the rod's figure nearest ballZ on it.
    const Rod& rod = rods_[hand.rod];
    const float rodZ = rod.object->GetTransform().Position().z;
    float offset = 0.0f;
    float nearest = std::numeric_limits<float>::max();
    for (const engine::SceneObject* figure : rod.figures) {
        const float z = figure->GetTransform().Position().z;
        if (std::abs(z - ballZ) < nearest) {
            nearest = std::abs(z - ballZ);
            offset = z - rodZ;
        }
    }
    const float wanted = ballZ - offset + hand.grabOffset;
    const float step = kFingerSpeed * deltaTime;
    const float next = hand.fingerZ + std::clamp(wanted - hand.fingerZ, -step, step);
    if (half_ != BotRole::Half::Whole) {
        const glm::vec2 range = GripRange(rod);
        if (next < range.x || next > range.y) {
            Lift(hand); // at the edge of its half: grip the rod afresh next frame
            return;
        }
    }
    hand.fingerZ = next;
    fingers_.FingerMove(hand.finger, RodPixel(rod, hand.fingerZ));
}

bool BlueBot::Shoot(Hand& hand, int holding, float deltaTime) {
    if (holding < 0 || holding != hand.rod) {
        return false;
    }
    holdTime_ += deltaTime;
    if (holdTime_ == deltaTime) {
        shootAfter_ = std::uniform_real_distribution<float>(0.2f, 0.7f)(random_);
    }
    if (holdTime_ > shootAfter_) {
        const glm::vec2 at = RodPixel(rods_[hand.rod], hand.fingerZ);
        // Mostly straight at the other goal as the picture shows it, which is not the
        // screen's x in a turned view, a little to one side or the other.
        glm::vec3 ahead = rods_[hand.rod].object->GetTransform().Position();
        ahead.y += rods_[hand.rod].touchHeight;
        ahead.z = hand.fingerZ;
        ahead.x += Forward(kAheadDistance);
        const glm::vec2 step = Pixel(ahead) - at;
        const float length = glm::length(step);
        const glm::vec2 toGoal = length > 0.0f ? step / length : glm::vec2(Forward(1.0f), 0.0f);
        const float aside = std::uniform_real_distribution<float>(-0.6f, 0.6f)(random_);
        const glm::vec2 stroke = toGoal + aside * glm::vec2(-toGoal.y, toGoal.x);
        fingers_.FingerMove(hand.finger, at + kSwipePixels * stroke);
        hand.swiped = true;
        holdTime_ = 0.0f;
    }
    return true;
}

std::optional<BlueBot::Sighting> BlueBot::SeeBall(float deltaTime) {
    const glm::vec3 ballWorld = ball_->GetTransform().Position();
    const glm::vec3 onScreen = camera_->WorldToScreenPoint(ballWorld);
    const bool inView = onScreen.z > 0.0f && onScreen.x >= 0.0f && onScreen.y >= 0.0f &&
                        onScreen.x <= screenSize_.x && onScreen.y <= screenSize_.y;
    if (!inView && seenBall_.empty()) {
        return std::nullopt;
    }
    const glm::vec3 seen =
        inView ? TablePoint({onScreen.x, onScreen.y}, ballWorld.y) : seenBall_.back();
    const glm::vec3 previous = seenBall_.empty() ? seen : seenBall_.back();
    seenBall_.push_back(seen);
    if (seenBall_.size() > kReactionFrames) {
        seenBall_.pop_front();
    }
    const glm::vec3 reactedVelocity = seenBall_.size() > 1 && deltaTime > 0.0f
                                          ? (seenBall_[1] - seenBall_[0]) / deltaTime
                                          : glm::vec3(0.0f);
    const float speed = deltaTime > 0.0f ? glm::length(seen - previous) / deltaTime : 0.0f;
    stillTime_ = speed < kStillSpeed ? stillTime_ + deltaTime : 0.0f;
    return Sighting{.seen = seen,
                    .reacted = seenBall_.front(),
                    .reactedVelocity = reactedVelocity,
                    .inView = inView};
}

int BlueBot::HeldRod(glm::vec3 ball, float deltaTime) {
    // A ball that stays under a rod's figure for a moment is held: a rolling one passes.
    const int under = HoldingRod(ball);
    underTime_ = under >= 0 && under == underRod_ ? underTime_ + deltaTime : 0.0f;
    underRod_ = under;
    const int holding = underTime_ > kHoldSeconds ? under : -1;
    if (holding < 0) {
        holdTime_ = 0.0f;
    }
    return holding;
}

bool BlueBot::StartPush(const Sighting& ball, int holding) {
    // A ball that lies in a goal is out of play until the next throw-in: no push for it.
    const bool inGoal = std::abs(ball.seen.x) > kGoalLineX;
    if (holding >= 0 || stillTime_ <= kPushAfter || inGoal) {
        return false;
    }
    // The game pushes a resting ball for the first finger on the screen only: the hands
    // come off the rods first, and a ball on the other half is left to the other
    // player's finger.
    Hand& free = hands_[0];
    Hand& keeper = hands_[1];
    if (free.rod >= 0 || keeper.rod >= 0) {
        Lift(free);
        Lift(keeper);
        return true;
    }
    if (!ball.inView || !OnOwnHalf(Pixel(ball.seen))) {
        return true;
    }
    // Mostly toward the other goal, as a person would stroke it.
    const float aside = std::uniform_real_distribution<float>(-0.7f, 0.7f)(random_);
    pushStroke_ = glm::normalize(glm::vec2(Forward(1.0f), aside)) * kPushPixels;
    fingers_.FingerDown(firstFinger_ + kPushFinger, Pixel(ball.seen) - pushStroke_);
    pushFrame_ = 1;
    stillTime_ = 0.0f;
    return true;
}

void BlueBot::PlayKeeper(const Sighting& ball, int holding, float deltaTime) {
    Hand& keeper = hands_[1];
    if (keeper.rod < 0) {
        Take(keeper, keeperRod_);
    } else if (!Shoot(keeper, holding, deltaTime)) {
        Follow(keeper, BlockingZ(keeper.rod, ball.reacted, ball.reactedVelocity), deltaTime);
    }
}

void BlueBot::PlayFreeHand(const Sighting& ball, int holding, float deltaTime) {
    Hand& free = hands_[0];
    if (Shoot(free, holding, deltaTime)) {
        return;
    }
    int choice = holding >= 0 ? holding : ChooseRod(ball.reacted);
    if (choice == keeperRod_) {
        choice = free.rod;
    }
    wantedFrames_ = choice == wantedRod_ ? wantedFrames_ + 1 : 0;
    wantedRod_ = choice;
    if (choice >= 0 && choice != free.rod && (free.rod < 0 || wantedFrames_ >= kSwitchFrames)) {
        if (free.rod >= 0) {
            Lift(free);
            return; // the finger comes down on the new rod next frame
        }
        Take(free, choice);
        return;
    }
    if (free.rod >= 0) {
        Follow(free, BlockingZ(free.rod, ball.reacted, ball.reactedVelocity), deltaTime);
    }
}

void BlueBot::Play(float deltaTime) {
    const std::optional<Sighting> ball = SeeBall(deltaTime);
    if (!ball || Push(ball->seen)) {
        return;
    }
    for (Hand& hand : hands_) {
        if (hand.swiped) {
            Lift(hand);
        }
    }
    const int holding = HeldRod(ball->seen, deltaTime);
    if (StartPush(*ball, holding)) {
        return;
    }
    // One hand stays on the goalkeeper and keeps it in the ball's line; the other takes
    // the rod nearest the ball on the way to the blue goal.
    PlayKeeper(*ball, holding, deltaTime);
    PlayFreeHand(*ball, holding, deltaTime);
}

} // namespace game
