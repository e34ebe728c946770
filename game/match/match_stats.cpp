#include "game/match/match_stats.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/match/score_up_plane_script.h"

namespace game {

namespace {

MatchStats::Side Other(MatchStats::Side side) {
    return side == MatchStats::Side::BLUE ? MatchStats::Side::RED : MatchStats::Side::BLUE;
}

} // namespace

void MatchStats::OnStart() {
    if (!scoreManager || !scoreManager->ballScript) {
        return;
    }
    ball_ = scoreManager->ballScript->GetComponent<engine::Rigidbody>();
    for (CatchAndShoot* rod : Owner().GetComponentsInChildren<CatchAndShoot>()) {
        const Side side = rod->Owner().Tag() == "OpponentRod" ? Side::RED : Side::BLUE;
        rods_.push_back({rod, side, rod->ballCatched});
    }
    // The plane that counts for a side lies in the goal that side attacks.
    for (ScoreUpPlaneScript* plane : Owner().GetComponentsInChildren<ScoreUpPlaneScript>()) {
        const float x = plane->GetTransform().Position().x;
        if (plane->forWhoDoICountUp == "Player") {
            goalX_[static_cast<int>(Side::BLUE)] = x;
        } else if (plane->forWhoDoICountUp == "Opponent") {
            goalX_[static_cast<int>(Side::RED)] = x;
        }
    }
    scoreSeen_ = {scoreManager->scorePlayer, scoreManager->scoreOpponent};
}

// Shots are seen at the first physics step after the rod let go, before the world steps
// on: the ball's velocity is then what the shot gave it.
void MatchStats::OnPhysicsStep() {
    if (!ball_) {
        return;
    }
    for (Rod& rod : rods_) {
        const bool held = rod.catchAndShoot->ballCatched;
        // Making the ball idle lets go too, but leaves it kinematic.
        if (rod.held && !held && !ball_->IsKinematic()) {
            CountShot(rod.side);
        }
        rod.held = held;
    }
}

// Every release may score (an own goal too); only one along the table toward the other
// goal is a shot, not a pass along the rod or back.
void MatchStats::CountShot(Side side) {
    const glm::vec3 velocity = ball_->Velocity();
    const float speed = glm::length(velocity);
    lastRelease_ = {side, speed};
    releaseSinceGoal_ = true;
    const float toGoal = goalX_[static_cast<int>(side)] - ball_->GetTransform().Position().x;
    if (std::abs(velocity.x) <= std::abs(velocity.z) ||
        std::signbit(velocity.x) != std::signbit(toGoal)) {
        return;
    }
    SideFigures& figures = sides_[static_cast<int>(side)];
    lastShot_ = {side, speed, AimedAtGoal(side, ball_->GetTransform().Position(), velocity),
                 lastShot_.number + 1};
    figures.shots += 1;
    figures.shotsOnGoal += lastShot_.onGoal ? 1 : 0;
    figures.fastestShot = std::max(figures.fastestShot, speed);
    shotSinceGoal_ = true;
}

bool MatchStats::AimedAtGoal(Side side, glm::vec3 from, glm::vec3 velocity) const {
    const float goalX = goalX_[static_cast<int>(side)];
    const float toGoal = goalX - from.x;
    if (velocity.x == 0.0f || std::signbit(velocity.x) != std::signbit(toGoal)) {
        return false;
    }
    const float zAtGoal = from.z + velocity.z * toGoal / velocity.x;
    return std::abs(zAtGoal) < goalMouthHalfWidth;
}

void MatchStats::OnFrameUpdate() {
    if (!scoreManager) {
        return;
    }
    const std::array<int, 2> score{scoreManager->scorePlayer, scoreManager->scoreOpponent};
    if (score[0] < scoreSeen_[0] || score[1] < scoreSeen_[1]) {
        sides_ = {};
        shotSinceGoal_ = false;
        releaseSinceGoal_ = false;
    } else {
        for (const Side side : {Side::BLUE, Side::RED}) {
            for (int goal = scoreSeen_[static_cast<int>(side)];
                 goal < score[static_cast<int>(side)]; ++goal) {
                CountGoal(side);
            }
        }
    }
    scoreSeen_ = score;
    const float deltaTime = GetScene().GetTime().deltaTime;
    for (const Rod& rod : rods_) {
        if (rod.catchAndShoot->ballCatched) {
            sides_[static_cast<int>(rod.side)].heldSeconds += deltaTime;
        }
    }
}

void MatchStats::CountGoal(Side scorer) {
    SideFigures& figures = sides_[static_cast<int>(scorer)];
    figures.goals += 1;
    const bool own = releaseSinceGoal_ && lastRelease_.side != scorer;
    if (own) {
        sides_[static_cast<int>(Other(scorer))].ownGoals += 1;
    } else if (shotSinceGoal_ && lastShot_.side == scorer && !lastShot_.onGoal) {
        figures.shotsOnGoal += 1; // off a wall or a figure, but it went in
    }
    lastGoal_ = {scorer, own, releaseSinceGoal_ ? lastRelease_.speed : 0.0f, lastGoal_.number + 1};
    shotSinceGoal_ = false;
    releaseSinceGoal_ = false;
}

int MatchStats::PossessionPercent(Side side) const {
    const float blue = sides_[0].heldSeconds;
    const float total = blue + sides_[1].heldSeconds;
    if (total <= 0.0f) {
        return 50;
    }
    const int bluePercent = static_cast<int>(std::lround(100.0f * blue / total));
    return side == Side::BLUE ? bluePercent : 100 - bluePercent;
}

} // namespace game
