#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/frame_hold.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/match/score_manager.h"
#include "game/replay/pose_ring.h"
#include "game/replay/replay_camera.h"

namespace game {

// The instant replay: keeps the poses of the ball, the rods and their figures at every
// physics step in a ring, and startDelay seconds after a goal holds the match still and
// plays the last seconds before it again in slow motion from a camera beside the goal
// that follows the ball with the goal in view, under a "Replay" mark. A tap skips it. Nothing of
// the match runs or ages meanwhile, and every pose it showed is put back exactly afterwards, so the
// match goes on as it would have without it. Sits on the table root.
class GoalReplay : public engine::Component, private engine::FrameHold {
public:
    ScoreManager* scoreManager = nullptr;
    engine::Camera* camera = nullptr; // the table's camera, lent for the replay
    engine::Text* mark = nullptr;     // shows "Replay" while one plays
    // Labels kept out of the replay's picture ("GOAL!", the hints).
    std::vector<engine::Text*> hiddenDuringReplay;
    float seconds = 3.0f;       // of play before the goal, at most
    float afterGoal = 0.35f;    // seconds of the ball in the net after it crossed
    float speed = 0.5f;         // replay seconds per second shown
    float startDelay = 0.8f;    // seconds of play after the goal before the replay
    float endPause = 0.5f;      // seconds the last pose stays before play resumes
    int memoryBudget = 2097152; // bytes the pose ring may hold
    float infront = 0.5f;       // where the replay's camera stands, see ReplayFraming
    float height = 0.3f;
    float aside = 0.15f;
    float fieldOfView = 50.0f;

    ~GoalReplay() override;

    // Whether a replay holds the match now.
    bool Playing() const { return playing_; }
    const PoseRing* Ring() const { return ring_.get(); }
    // The ball's world position as the replay shows it now.
    glm::vec3 ShownBallPosition() const;
    // Where the goal the replay shows lies (world), and the view it plays from.
    glm::vec3 ReplayedGoal() const { return goal_; }

    template <class R> static void Reflect(R& r) {
        r.Field("scoreManager", &GoalReplay::scoreManager);
        r.Field("camera", &GoalReplay::camera);
        r.Field("mark", &GoalReplay::mark);
        r.Field("hiddenDuringReplay", &GoalReplay::hiddenDuringReplay);
        r.Field("seconds", &GoalReplay::seconds);
        r.Field("afterGoal", &GoalReplay::afterGoal);
        r.Field("speed", &GoalReplay::speed);
        r.Field("startDelay", &GoalReplay::startDelay);
        r.Field("endPause", &GoalReplay::endPause);
        r.Field("memoryBudget", &GoalReplay::memoryBudget);
        r.Field("infront", &GoalReplay::infront);
        r.Field("height", &GoalReplay::height);
        r.Field("aside", &GoalReplay::aside);
        r.Field("fieldOfView", &GoalReplay::fieldOfView);
        r.State("playing", &GoalReplay::playing_);
    }

private:
    // A pose lent to the replay and given back bit for bit.
    struct Kept {
        engine::Transform* transform = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrameUpdate() override;
    bool HeldFrame(float deltaTime) override;

    void WatchForGoal();
    void Begin();
    void Show(double step);
    void Finish();

    engine::Scene* heldScene_ = nullptr;
    std::vector<engine::Transform*> tracked_; // the ball first, then rods and figures
    engine::Renderer* ballRenderer_ = nullptr;
    std::unique_ptr<PoseRing> ring_;
    std::vector<bool> planeArmed_;
    int goalsSeen_ = 0;
    // The goal waiting for its replay: the step it was seen at and the plane it entered.
    std::optional<std::uint64_t> goalStep_;
    const engine::MeshCollider* goalPlane_ = nullptr;
    float sinceGoal_ = 0.0f;

    bool playing_ = false;
    bool lent_ = false;
    std::uint64_t firstStep_ = 0;
    std::uint64_t lastStep_ = 0;
    double shownStep_ = 0.0;
    float played_ = 0.0f; // seconds of the replay shown so far
    glm::vec3 goal_{0.0f};
    ReplayCamera view_;
    std::vector<Kept> kept_;
    Kept keptCamera_;
    float keptFieldOfView_ = 0.0f;
    bool keptBallShown_ = false;
    std::vector<engine::Color> keptHiddenColors_;
    std::string keptMark_;
};

} // namespace game
