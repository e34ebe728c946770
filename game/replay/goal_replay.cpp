/*
 * Records the tracked poses on each physics step and, after a goal, plays a stretch of them back
 * while the scene is held. OnPhysicsStep() fills the ring, and OnFrameUpdate() looks for a goal,
 * waits out the delay and calls Begin(), which picks the steps to show. From then on HeldFrame()
 * drives the playback: its first call saves what the replay will change, later calls advance the
 * time and Show() a pose, and Finish() puts the saved state back. tracked_ and each recorded step
 * share one order, with the ball at index 0.
 */
#include "game/replay/goal_replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/mesh_collider.h"
#include "game/play/ball_script.h"
#include "game/play/catch_and_shoot.h"
#include "game/play/little_man_script.h"

namespace game {

namespace {

// A frame's physics steps beyond the delay, so the ring still holds the window's start.
constexpr std::size_t kSpareSteps = 32;

// Sums both sides, so a goal by either one raises the number.
int Goals(const ScoreManager* scoreManager) {
    return scoreManager ? scoreManager->scorePlayer + scoreManager->scoreOpponent : 0;
}

} // namespace

GoalReplay::~GoalReplay() {
    // heldScene_ is set only from Begin() to Finish(), so this lets go of the scene when the
    // component dies in the middle of a replay.
    if (heldScene_) {
        heldScene_->ReleaseHold(*this);
    }
}

void GoalReplay::OnStart() {
    // Without a ball ring_ stays null, which turns the physics and frame updates into no-ops.
    if (!scoreManager || !scoreManager->ballScript) {
        return;
    }
    // The ball must go in first, because ShownBallPosition() reads tracked_[0].
    tracked_.push_back(&scoreManager->ballScript->GetTransform());
    ballRenderer_ = scoreManager->ballScript->GetComponent<engine::Renderer>();
    for (CatchAndShoot* rod : Owner().GetComponentsInChildren<CatchAndShoot>()) {
        tracked_.push_back(&rod->GetTransform());
        for (LittleManScript* figure : rod->GetComponentsInChildren<LittleManScript>()) {
            tracked_.push_back(&figure->GetTransform());
        }
    }
    const double step = GetScene().Settings().physicsStep;
    // The ring must span the delay as well, since recording goes on until the replay begins. With
    // 3 s, a delay of 0.8 s and a step of 1/64 s, 243.2 rounds up to 244, plus 32 spare makes 276
    // steps.
    const auto wanted =
        static_cast<std::size_t>(std::ceil((seconds + startDelay) / step)) + kSpareSteps;
    // A negative budget counts as zero; cast directly, it would wrap to a huge size.
    const std::size_t budget = static_cast<std::size_t>(std::max(memoryBudget, 0));
    const std::size_t fits = PoseRing::StepsWithin(budget, tracked_.size());
    if (fits < wanted) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(fits) * step);
        engine::Log::Warning(Name() + " replays only " + seconds +
                             " s: the memory budget holds no more");
    }
    ring_ = std::make_unique<PoseRing>(tracked_.size(), std::min(wanted, fits));
    // Runs parallel to scoreUpPlaneColliders. Taking the state at the start keeps a plane that
    // begins disabled from looking like one that has just disarmed.
    for (const engine::MeshCollider* plane : scoreManager->scoreUpPlaneColliders) {
        planeArmed_.push_back(plane && plane->Enabled());
    }
    goalsSeen_ = Goals(scoreManager);
}

void GoalReplay::OnPhysicsStep() {
    if (!ring_) {
        return;
    }
    // The slot handed back may still hold the step it replaces, so the loop has to write every
    // pose.
    const std::span<RecordedPose> poses = ring_->Push(ballRenderer_ && ballRenderer_->Visible());
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        poses[i] = {tracked_[i]->LocalPosition(), tracked_[i]->LocalRotation()};
    }
}

void GoalReplay::OnFrameUpdate() {
    if (!ring_) {
        return;
    }
    WatchForGoal();
    if (goalStep_) {
        sinceGoal_ += GetScene().GetTime().deltaTime;
        if (sinceGoal_ >= startDelay) {
            Begin();
        }
    }
}

// A goal is a plane that disarmed itself as the score rose: the ball went in there. A
// score raised by other means (a developer key) has no ball in a goal to show.
void GoalReplay::WatchForGoal() {
    // planeArmed_ is refreshed on each pass, so a goal counts only when the same call sees both
    // the plane disarm and the score rise.
    const int goals = Goals(scoreManager);
    const auto& planes = scoreManager->scoreUpPlaneColliders;
    for (std::size_t i = 0; i < planes.size() && i < planeArmed_.size(); ++i) {
        const bool armed = planes[i] && planes[i]->Enabled();
        if (planeArmed_[i] && !armed && goals > goalsSeen_) {
            // Recorded() is the number the next step will get, which marks the goal's place in the
            // recording. A further goal during the delay overwrites this one and restarts the
            // wait.
            goalStep_ = ring_->Recorded();
            goalPlane_ = planes[i];
            sinceGoal_ = 0.0f;
        }
        planeArmed_[i] = armed;
    }
    goalsSeen_ = goals;
}

void GoalReplay::Begin() {
    const std::uint64_t goalStep = *goalStep_;
    // Cleared before the checks below, so a replay that cannot start is dropped instead of being
    // tried again each frame.
    goalStep_.reset();
    const double step = GetScene().Settings().physicsStep;
    // A ball taken away meanwhile (the match left for the menu) has no goal to show.
    if (!camera || ring_->Size() < 2 || (ballRenderer_ && !ballRenderer_->Visible())) {
        return;
    }
    // At 1/64 s per step, 3 s before the goal are 192 steps and 0.35 s after it are 22. A goal at
    // step 1000 thus plays 808 to 1022, cut to what the ring still holds. The comparison with
    // before keeps the unsigned subtraction from wrapping early in a match.
    const auto before = static_cast<std::uint64_t>(seconds / step);
    const auto after = static_cast<std::uint64_t>(afterGoal / step);
    lastStep_ = std::min(goalStep + after, ring_->Recorded() - 1);
    firstStep_ = std::max(ring_->Oldest(), goalStep > before ? goalStep - before : 0);
    // A goal soon after a throw-in starts where the ball appeared.
    while (firstStep_ < lastStep_ && !ring_->BallShown(firstStep_)) {
        ++firstStep_;
    }
    // Also reached when the ball was hidden up to the last step of the window.
    if (firstStep_ >= lastStep_) {
        return;
    }
    goal_ = goalPlane_->Owner().GetTransform().Position();
    view_ = ReplayCamera(
        goal_, {.infront = infront, .height = height, .aside = aside, .fieldOfView = fieldOfView});
    shownStep_ = static_cast<double>(firstStep_);
    played_ = 0.0f;
    playing_ = true;
    heldScene_ = &GetScene();
    heldScene_->Hold(*this);
}

// The first held frame lends the poses: what later frame updates of the frame that began
// the replay did to them is part of the match and comes back after it.
bool GoalReplay::HeldFrame(float deltaTime) {
    // This first call uses neither deltaTime nor the input. Everything must be saved before Show()
    // at its end overwrites poses, ball visibility and camera rotation.
    if (!lent_) {
        kept_.clear();
        for (engine::Transform* transform : tracked_) {
            kept_.push_back({transform, transform->LocalPosition(), transform->LocalRotation()});
        }
        engine::Transform& cameraTransform = camera->GetTransform();
        keptCamera_ = {&cameraTransform, cameraTransform.LocalPosition(),
                       cameraTransform.LocalRotation()};
        keptFieldOfView_ = camera->FieldOfView();
        keptBallShown_ = ballRenderer_ && ballRenderer_->Visible();
        keptHiddenColors_.clear();
        for (engine::Text* text : hiddenDuringReplay) {
            // A null label still gets an entry, so that Finish() can match colours to labels by
            // index.
            keptHiddenColors_.push_back(text ? text->GetColor() : engine::Color(0.0f));
            if (text) {
                text->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
            }
        }
        if (mark) {
            keptMark_ = mark->GetText();
            mark->SetText("Replay");
        }
        // The camera's place is set once per replay; Show() only turns it.
        cameraTransform.SetPosition(view_.Position());
        camera->SetFieldOfView(fieldOfView);
        lent_ = true;
        Show(shownStep_);
        return true;
    }
    // A tap skips the replay; on a desktop any key does too.
    const engine::InputFrame& input = GetScene().Input();
    bool skipped = !input.keysPressed.empty();
    for (const engine::Touch& touch : input.touches) {
        skipped = skipped || touch.phase == engine::TouchPhase::Began;
    }
    if (skipped) {
        Finish();
        return false;
    }
    const double step = GetScene().Settings().physicsStep;
    // played_ is time on screen and reached is the distance in recorded steps: at speed 0.5 and
    // 1/64 s per step, one second covers 32 steps. A window of 214 steps takes 6.6875 s and ends
    // after 7.1875 s with an endPause of 0.5. The floor of 0.01 on speed avoids a division by
    // zero.
    played_ += deltaTime;
    const double length = static_cast<double>(lastStep_ - firstStep_);
    const double reached = played_ * std::max(speed, 0.01f) / step;
    if (reached >= length && played_ >= length * step / std::max(speed, 0.01f) + endPause) {
        Finish();
        return false;
    }
    // Clamped to length, so the last pose stays up during endPause.
    shownStep_ = static_cast<double>(firstStep_) + std::min(reached, length);
    Show(shownStep_);
    return true;
}

// Blends the two recorded steps around a fractional number: 810.25 gives step 810 mixed a quarter
// of the way to 811. At lastStep_ both ends are the same step, so nothing past the window is read.
void GoalReplay::Show(double step) {
    const auto from = static_cast<std::uint64_t>(std::floor(step));
    const std::uint64_t to = std::min(from + 1, lastStep_);
    const auto t = static_cast<float>(step - static_cast<double>(from));
    const std::span<const RecordedPose> a = ring_->Step(from);
    const std::span<const RecordedPose> b = ring_->Step(to);
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        tracked_[i]->SetLocalPosition(glm::mix(a[i].position, b[i].position, t));
        tracked_[i]->SetLocalRotation(glm::slerp(a[i].rotation, b[i].rotation, t));
    }
    if (ballRenderer_) {
        // Visibility cannot be blended, so the earlier step decides.
        ballRenderer_->SetVisible(ring_->BallShown(from));
    }
    const glm::vec2 screen = GetScene().Input().screenSize;
    // Falls back to 16:9 while the screen has no height.
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 16.0f / 9.0f;
    // Must come after the poses are set, since the ball's position is read back from its
    // transform.
    camera->GetTransform().SetRotation(view_.LookAt(ShownBallPosition(), aspect));
}

void GoalReplay::Finish() {
    // Runs only after the first held frame has filled the kept values, keptCamera_.transform among
    // them.
    for (const Kept& kept : kept_) {
        kept.transform->RestoreLocalPose(kept.position, kept.rotation);
    }
    keptCamera_.transform->RestoreLocalPose(keptCamera_.position, keptCamera_.rotation);
    camera->SetFieldOfView(keptFieldOfView_);
    if (ballRenderer_) {
        ballRenderer_->SetVisible(keptBallShown_);
    }
    for (std::size_t i = 0; i < hiddenDuringReplay.size(); ++i) {
        if (hiddenDuringReplay[i]) {
            hiddenDuringReplay[i]->SetColor(keptHiddenColors_[i]);
        }
    }
    if (mark) {
        mark->SetText(keptMark_);
    }
    playing_ = false;
    // Makes the next replay save the state afresh.
    lent_ = false;
    heldScene_ = nullptr;
}

glm::vec3 GoalReplay::ShownBallPosition() const {
    return tracked_.empty() ? glm::vec3(0.0f) : tracked_[0]->Position();
}

} // namespace game
