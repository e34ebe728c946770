#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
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

// Which side a bot plays, where on the screen its fingers go, and what it taps to begin.
struct BotRole {
    enum class Side { Blue, Red };
    enum class Half { Whole, Bottom, Top };

    Side side = Side::Blue;
    Half half = Half::Whole;
    std::string startButton = "StartButton"; // tapped while it shows; empty: none
    int firstFinger = 0;                     // its fingers are this id and the next three
};

// A beginner playing one side with two fingers, blue by default. It looks at the table
// only as the camera shows it (where the ball and its rods and figures appear; a ball
// out of view stays where it was last seen) and acts only through touches: one finger
// keeps the goalkeeper in the ball's line, the other takes the rod nearest the ball and
// drags it so a figure stands in the ball's path, and a finger swipes toward the other
// goal when its rod's figure holds the ball. A ball that lies still gets a stroke of the
// finger toward the other goal.
class BlueBot : public engine::InputSource {
public:
    // The scene must outlive the bot; seed drives the bot's own hesitations. The bot plays
    // on a screen of screenSize pixels.
    BlueBot(const engine::Scene& scene, std::uint64_t seed,
            glm::vec2 screenSize = {1920.0f, 1080.0f}, BotRole role = {});

    engine::InputFrame Poll(double frameTime, float deltaTime) override;
    // The touches of this frame alone, for a source that joins several players.
    std::vector<engine::Touch> PollTouches(float deltaTime);

private:
    struct Rod {
        engine::SceneObject* object = nullptr;
        float touchHeight = 0.0f; // above the rod's axis, where a finger takes it
        std::vector<engine::SceneObject*> figures;
    };

    // Along the table toward the other goal: x for blue, -x for red.
    float Forward(float x) const { return side_ == BotRole::Side::Blue ? x : -x; }
    bool OnOwnHalf(glm::vec2 pixel) const;
    // The z range along the rod that a finger may take it at: on its touch volume and, for
    // a bot kept to one half, on that half of the screen.
    glm::vec2 GripRange(const Rod& rod) const;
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
    BotRole::Side side_;
    BotRole::Half half_;
    std::string startButton_;
    const engine::SceneObject* start_ = nullptr; // found at startVersion_
    std::uint64_t startVersion_ = 0;
    int firstFinger_;
    std::mt19937 random_;
    glm::vec2 screenSize_;
    const engine::Camera* camera_ = nullptr;
    std::weak_ptr<void> cameraLife_; // expires with the table, which may be replaced
    engine::SceneObject* ball_ = nullptr;
    std::vector<Rod> rods_;

    // One finger on one rod.
    struct Hand {
        int finger = 0;
        int rod = -1;            // -1 while the finger is up
        float grabOffset = 0.0f; // finger z less rod z when it took the rod
        float fingerZ = 0.0f;
        bool swiped = false; // it shot this frame and comes up next frame
    };
    void Lift(Hand& hand);
    void Take(Hand& hand, int rodIndex);
    // Where a figure of the rod should stand: in the way of a ball coming at the rod, or
    // on the line from a slower ball to the blue goal.
    float BlockingZ(int rodIndex, glm::vec3 ball, glm::vec3 velocity) const;
    // Drags the hand's rod so its figure nearest ballZ moves onto it.
    void Follow(Hand& hand, float ballZ, float deltaTime);
    // While the hand's rod holds the ball: waits a moment, then swipes. False when the
    // hand's rod does not hold it.
    bool Shoot(Hand& hand, int holding, float deltaTime);

    // The ball as the bot sees it this frame.
    struct Sighting {
        glm::vec3 seen;            // on the table where the picture shows it now
        glm::vec3 reacted;         // where it was seen a reaction time (12 frames) ago
        glm::vec3 reactedVelocity; // how it moved then, per second
        bool inView = false;       // false: seen is where it was last in view
    };
    // Takes this frame's look at the ball; none while it has never been in view.
    std::optional<Sighting> SeeBall(float deltaTime);
    // The rod whose figure has held the ball for a moment, or -1.
    int HeldRod(glm::vec3 ball, float deltaTime);
    // Begins the push of a ball that has lain still (lifting the hands first); true while
    // that takes this frame.
    bool StartPush(const Sighting& ball, int holding);
    void PlayKeeper(const Sighting& ball, int holding, float deltaTime);
    void PlayFreeHand(const Sighting& ball, int holding, float deltaTime);

    engine::FingerTracker fingers_;
    std::deque<glm::vec3> seenBall_; // newest last
    Hand hands_[2];                  // the free hand, the goalkeeper's hand
    int keeperRod_ = -1;             // the rod nearest the blue goal
    int wantedRod_ = -1;
    int wantedFrames_ = 0;
    int underRod_ = -1;      // the rod whose figure the ball is under
    float underTime_ = 0.0f; // for how long
    float holdTime_ = 0.0f;  // how long a blue figure has held the ball
    float shootAfter_ = 0.0f;
    float stillTime_ = 0.0f; // how long the ball has lain still
    int pushFrame_ = 0;      // 1: the push finger is down, 2: it has stroked over the ball
    glm::vec2 pushStroke_{0.0f};
    bool startDown_ = false;
};

} // namespace game
