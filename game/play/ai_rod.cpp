/*
 * Drives one opponent rod frame by frame: it defends while the ball is loose, sways and then aims
 * once ballCatched is set, and finally shoots. Initialize has to succeed first, since it finds the
 * ball and records the figures' starting places and the travel limit that later steps use.
 * UpdateBehaviour picks the defence mode from a table; a defending frame then chooses the nearest
 * figure, works out where the ball's line to the goal crosses the rod, and glides there. Aiming
 * only leaves a direction and a flag behind, which ReleaseShot uses on a later frame before it
 * clears the possession state.
 */
#include "game/play/ai_rod.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/math/normalize.h"
#include "engine/math/ray.h"
#include "engine/math/smooth_damp.h"
#include "engine/physics/physics_world.h"
#include "game/base/hierarchy.h"
#include "game/base/lookup.h"
#include "game/play/ai_man.h"
#include "game/play/ball_script.h"
#include "game/play/catch_and_shoot.h"
#include "game/play/little_man_script.h"

namespace game {
namespace {

// Which rod defends for each place the ball was reported at; columns striker, midfield,
// defence, goalkeeper.
using B = AiRod::DefenseBehaviour;
// One report's effect on all four rods: any name in triggers selects the row, and modes holds one
// entry per rod.
struct BehaviourRow {
    std::vector<std::string_view> triggers;
    B modes[4];
};
// A row also stands rods down: "MidfieldMan3" makes OppMidfield nervous and sets the other three
// to None.
const BehaviourRow kBehaviourRows[] = {
    {{"ScoreUpPlane"}, {B::None, B::None, B::None, B::None}},
    {{"GoalkeeperMan", "DefenseMan1", "DefenseMan2"}, {B::Calmly, B::None, B::None, B::None}},
    {{"MidfieldMan1", "MidfieldMan2", "MidfieldMan3", "MidfieldMan4", "MidfieldMan5"},
     {B::None, B::Nervously, B::None, B::None}},
    {{"StrikerMan1", "StrikerMan2", "StrikerMan3"}, {B::None, B::None, B::Calmly, B::Calmly}},
};
// Must keep the column order of modes, because ChangeBehaviour uses the index found here as the
// column.
const std::string_view kBehaviourRods[] = {"OppStriker", "OppMidfield", "OppDefense",
                                           "OppGoalkeeper"};

} // namespace

bool AiRod::Initialize() {
    childrenTransforms_ = ActiveTransformsBelow(Owner());
    littleManScripts_ = GetComponentsInChildren<LittleManScript>();
    aiManArray_ = GetComponentsInChildren<AiMan>();
    ball_ = GetScene().Find("Ball");
    if (!ball_) {
        return ReportMissing(*this, "Ball");
    }
    ballScript_ = ball_->GetComponent<BallScript>();
    if (!ballScript_) {
        return ReportMissing(*this, "BallScript of Ball");
    }
    // The table's bring-up reports a rod without ball control itself.
    catchAndShoot_ = GetComponent<CatchAndShoot>();

    for (const engine::Transform* transform : childrenTransforms_) {
        const glm::vec3 position = transform->Position();
        if (position.z > farthestTf_.z && transform->Owner().Tag() == "OpponentLittleMan") {
            farthestTf_ = position;
        }
    }
    // A farthest figure at z = 0.2 gives 0.35 - 0.2 - 0.015 = 0.135, and the rod's z is then held
    // within -0.135..0.135. With no tagged figure at positive z, farthestTf_ keeps its former
    // value, 0 at first.
    individualWallBorder_ = 0.35f - farthestTf_.z - 0.015f;

    // CalcDefendingMan pairs entry j with aiManArray_[j], so both lists have to name the figures
    // in the same order. Clearing first keeps a repeated call from appending a second set.
    initChildrenTransforms_.clear();
    for (const LittleManScript* figure : littleManScripts_) {
        initChildrenTransforms_.push_back(figure->GetTransform().Position());
    }
    distancesToBall_.assign(littleManScripts_.size(), 0.0f);

    animator_ = GetComponent<engine::Animator>();
    if (engine::Random::Range(-1.0f, 1.0f) > 0.0f) {
        schussUngenauigkeit = -schussUngenauigkeit;
    }
    isSubmenuActive = false;
    isMainmenuActive = false;
    // Replaces any value the scene gave the field.
    middleOfRedGoal = {kGoalpostRedFar.x, kGoalpostRedFar.y, 0.0f};
    return true;
}

namespace {

// Squared distance under which two aim points are the same target.
constexpr float kSameTargetTolerance = 9.9999994e-11f;

float DistanceSquared(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

} // namespace

void AiRod::OnFrameUpdate() {
    // A rod whose set-up failed has logged why and stays where it is.
    if (!ballScript_ || isSubmenuActive || isMainmenuActive || !singlePlayerMode) {
        return;
    }
    // Possession has two phases: swaying about the catch position until the wait is over, then
    // aiming, during which nothing here moves the rod.
    if (ballCatched) {
        if (minimumWaitTimeBeforeShotIsOver_) {
            CalculateShootDirection();
            return;
        }
        if (!hasCatchPosBeenStored_) {
            // Stored once per possession; taken anew each frame, the centre would drift along with
            // the sway.
            catchPos_ = GetTransform().Position();
            hasCatchPosBeenStored_ = true;
        }
        FahrHinUndHer();
        if (!hasWaitCoroutineStarted_) {
            StartSequence(WaitBeforeCalcDirection());
        }
        return;
    }
    switch (myDefenseBehaviour) {
    case DefenseBehaviour::Calmly:
        CalcDefendingMan();
        CalcRayDefendPosition();
        DefendCalmly();
        break;
    case DefenseBehaviour::Nervously:
        CalcDefendingMan();
        CalcRayDefendPosition();
        DefendNervously();
        break;
    case DefenseBehaviour::None:
        break;
    }
    // The aiming branch returns early, so its shot goes out here on a later frame, after that
    // frame's defence step.
    if (targetSpotted_) {
        ReleaseShot();
    }
}

void AiRod::UpdateBehaviour(std::string objectThatTriggersUpdate) {
    if (!singlePlayerMode || lastTriggerObject_ == objectThatTriggersUpdate) {
        return;
    }
    lastTriggerObject_ = objectThatTriggersUpdate;
    if (objectThatTriggersUpdate == "ScoreUpPlane") {
        // A change still waiting out umgreifZeit would otherwise overwrite the None that the goal
        // sets.
        StopAllSequences();
        ChangeBehaviour(objectThatTriggersUpdate);
        return;
    }
    StartSequence(ReactAndChangeBehaviour(std::move(objectThatTriggersUpdate)));
}

// The name is taken by value because the coroutine outlives the call that started it; a reference
// could dangle across the wait.
engine::Sequence AiRod::ReactAndChangeBehaviour(std::string _triggerObject) {
    co_await engine::WaitSeconds{umgreifZeit};
    ChangeBehaviour(_triggerObject);
}

// The column comes from the object's own name, so renaming a rod in the scene takes it out of the
// table.
void AiRod::ChangeBehaviour(const std::string& triggerObject) {
    int column = -1;
    for (int i = 0; i < 4; ++i) {
        if (Name() == kBehaviourRods[i]) {
            column = i;
        }
    }
    if (column < 0) {
        return;
    }
    for (const BehaviourRow& row : kBehaviourRows) {
        for (std::string_view trigger : row.triggers) {
            if (trigger == triggerObject) {
                myDefenseBehaviour = row.modes[column];
                return;
            }
        }
    }
}

std::pair<float, float> AiRod::LimitsOf(float AiRod::*field) {
    // May be negative, since Initialize and ReleaseShot flip its sign.
    if (field == &AiRod::schussUngenauigkeit) {
        return {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};
    }
    return {0.0f, std::numeric_limits<float>::max()};
}

std::pair<int, int> AiRod::LimitsOf(int AiRod::*) {
    return {0, BallScript::kHistoryLength - 1};
}

std::span<const std::string_view> AiRod::BehaviourRods() {
    return kBehaviourRods;
}

std::vector<std::string_view> AiRod::BehaviourTriggers() {
    std::vector<std::string_view> triggers;
    for (const BehaviourRow& row : kBehaviourRows) {
        triggers.insert(triggers.end(), row.triggers.begin(), row.triggers.end());
    }
    return triggers;
}

void AiRod::CalcDefendingMan() {
    shortestDistanceFromManToBall_ = 1000.0f;
    const glm::vec3 ball = ball_->GetTransform().Position();
    for (std::size_t j = 0; j < aiManArray_.size() && j < initChildrenTransforms_.size(); ++j) {
        const glm::vec3 start = initChildrenTransforms_[j];
        const float now = aiManArray_[j]->GetTransform().Position().z;
        // A figure is judged halfway between its starting z and its present z: started at 0.10 and
        // now at 0.14, it counts as standing at 0.12. On a tie the earlier figure wins.
        const float d = glm::distance(glm::vec3(start.x, start.y, (start.z + now) / 2.0f), ball);
        distancesToBall_[j] = d;
        if (d < shortestDistanceFromManToBall_) {
            shortestDistanceFromManToBall_ = d;
            closestAiManIndex_ = static_cast<int>(j);
            currentInitPositionClosestMan_ = start;
        }
    }
    if (aiManArray_.empty()) {
        engine::Log::Info("aiManArray.Length=" + std::to_string(aiManArray_.size()));
    }
}

void AiRod::CalcRayDefendPosition() {
    const glm::vec3 h = ballScript_->formerBallPos[std::clamp(reactionSpeed, 0, 59)];
    const float g = middleOfRedGoal.x;
    const float r = GetTransform().Position().x;
    // On the goal's own x the line has no crossing; the rod keeps its last one.
    if (h.x == g) {
        return;
    }
    // Similar triangles on the line from the remembered ball position to the goal's middle at z =
    // 0. With the goal at x = 0.6, the rod at 0.3 and the ball at x = 0, z = 0.1, the crossing is
    // 0.1 * 0.3 / 0.6 = 0.05.
    inRayPositionForDefendingGuy_Z_ = h.z * (g - r) / (g - h.x);
}

void AiRod::DefendCalmly() {
    const glm::vec3 rod = GetTransform().Position();
    // The figure moves with the rod, so its starting z is subtracted: a crossing at 0.05 and a
    // figure that started at -0.10 ask for rod z 0.15, which a border of 0.135 then cuts to 0.135.
    hypoTfPos_ = {rod.x, rod.y, inRayPositionForDefendingGuy_Z_ - currentInitPositionClosestMan_.z};
    hypoTfPos_.z = std::clamp(hypoTfPos_.z, -individualWallBorder_, individualWallBorder_);
    MoveTowardHypoTfPos();
}

void AiRod::DefendNervously() {
    const glm::vec3 rod = GetTransform().Position();
    const float dt = GetScene().GetTime().deltaTime;
    const float g = nervousGapReduction;
    const float b = individualWallBorder_;
    hypoTfPos_ = {rod.x, rod.y, inRayPositionForDefendingGuy_Z_ - currentInitPositionClosestMan_.z};
    if (nervousSpeed != 0.0f) {
        // The offset runs to and fro about the crossing, turning round whenever it passes g on
        // either side.
        nervousZoffset_ += dt * nervousSpeed * movementDirection_;
        hypoTfPos_.z += nervousZoffset_;
        if (nervousZoffset_ > g) {
            nervousZoffset_ = g;
            movementDirection_ = -1.0f;
        } else if (nervousZoffset_ < -g) {
            nervousZoffset_ = -g;
            movementDirection_ = 1.0f;
        }
    }
    // At the border the offset jumps to its inward end, so the next target is drawn away from the
    // wall.
    if (hypoTfPos_.z > b) {
        hypoTfPos_.z = b;
        nervousZoffset_ = -g;
        movementDirection_ = -1.0f;
    }
    if (hypoTfPos_.z < -b) {
        hypoTfPos_.z = -b;
        nervousZoffset_ = g;
        movementDirection_ = 1.0f;
    }
    MoveTowardHypoTfPos();
}

// Expects hypoTfPos_ to be within the border already, as both defend methods leave it.
// currentVelocity_ carries the glide's speed from one frame to the next and must not be reset in
// between.
void AiRod::MoveTowardHypoTfPos() {
    engine::Transform& rod = GetTransform();
    rod.SetPosition(engine::SmoothDamp(rod.Position(), hypoTfPos_, currentVelocity_, smoothTime,
                                       maxRodPullSpeedWhileDefending,
                                       GetScene().GetTime().deltaTime));
}

void AiRod::FahrHinUndHer() {
    const float step = GetScene().GetTime().deltaTime * ballbesitzRodPullSpeed;
    abweichung_ += hinUndHerDirection_ > 0.0f ? step : -step;
    // A width of 0.04 lets the rod stray 0.02 to either side of the catch position.
    const float half = ballbesitzRodPullDistance * 0.5f;
    if (abweichung_ > half) {
        hinUndHerDirection_ = -1.0f;
        abweichung_ = half;
    }
    if (abweichung_ < -half) {
        hinUndHerDirection_ = 1.0f;
        abweichung_ = -half;
    }
    const glm::vec3 rod = GetTransform().Position();
    hypoTfPos_ = {rod.x, rod.y, catchPos_.z + abweichung_};
    const float b = individualWallBorder_;
    // The wall turns the sway early: caught at z = 0.12 with a border of 0.135, the rod turns at
    // 0.135 instead of 0.14.
    if (hypoTfPos_.z > b) {
        hypoTfPos_.z = b;
        hinUndHerDirection_ = -1.0f;
    }
    if (hypoTfPos_.z < -b) {
        hypoTfPos_.z = -b;
        hinUndHerDirection_ = 1.0f;
    }
    GetTransform().SetPosition(hypoTfPos_);
}

engine::Sequence AiRod::WaitBeforeCalcDirection() {
    // Tells OnFrameUpdate that the wait is running, so later frames start no second one.
    hasWaitCoroutineStarted_ = true;
    co_await engine::WaitSeconds{timeOnlyStandingThereAfterBallCatched};
    minimumWaitTimeBeforeShotIsOver_ = true;
}

glm::vec3 AiRod::BallAtAimingHeight() const {
    const glm::vec3 ball = ball_->GetTransform().Position();
    return {ball.x, kAimingHeight, ball.z};
}

bool AiRod::LineIsFree(glm::vec3 origin, glm::vec3 target) const {
    // The unit direction makes the ray's length a true distance, the same for near and far
    // targets: an obstacle 0.5 from the origin lies beyond 0.45 and does not block.
    const engine::Ray ray{origin, engine::NormalizeOrZero(target - origin)};
    return !GetScene().System<engine::PhysicsWorld>().Raycast(ray, kLengthOfRay,
                                                              kBlockingLayerMask);
}

void AiRod::CalculateShootDirection() {
    const float dt = GetScene().GetTime().deltaTime;
    const glm::vec3 ball = ball_->GetTransform().Position();
    const glm::vec3 origin = BallAtAimingHeight();
    // The goal centre is the starting candidate, so a target replaces it only by being nearer to
    // the ball with a free line.
    closestTarget_ = kDefaultAimPoint;
    for (const engine::SceneObject* target : targetObject) {
        if (!target) {
            continue;
        }
        const glm::vec3 position = target->GetTransform().Position();
        if (DistanceSquared(position, ball) < DistanceSquared(closestTarget_, ball) &&
            LineIsFree(origin, position)) {
            closestTarget_ = position;
        }
    }
    // Two counters run here: one grows while the choice matches the remembered target, the other
    // on every aiming frame. With the defaults, a free target is shot at once the first passes 1
    // s, unless the second has reached 2 s and forces a random choice.
    if (checkOutAlternativeCounter_ < secToAlternativeTarget) {
        if (DistanceSquared(closestTarget_, oldClosestTarget_) < kSameTargetTolerance) {
            checkOutTargetCounter_ += dt;
            // The default aim point was not line-tested in the loop, so it is tested here before a
            // shot.
            if (checkOutTargetCounter_ > lookStupidlyAtTargetTime &&
                LineIsFree(origin, closestTarget_)) {
                targetSpotted_ = true;
                // Lets the next frame get past the possession branch to ReleaseShot; left true,
                // the rod would go on aiming.
                ballCatched = false;
                shootDirection_ = closestTarget_ - origin;
                checkOutTargetCounter_ = 0.0f;
            }
        } else {
            oldClosestTarget_ = closestTarget_;
        }
        checkOutAlternativeCounter_ += dt;
        return;
    }
    checkOutAlternativeCounter_ = 0.0f;
    // The last target is never drawn. Without targets the shot goes at the player's goal.
    const int count = static_cast<int>(targetObject.size());
    const engine::SceneObject* drawn =
        count == 0 ? nullptr : targetObject[engine::Random::Range(0, count - 1)];
    // No line test here, so aiming ends even when every line is blocked.
    randomTarget_ = drawn ? drawn->GetTransform().Position() : kDefaultAimPoint;
    engine::Log::Info("randomTarget");
    targetSpotted_ = true;
    ballCatched = false;
    minimumWaitTimeBeforeShotIsOver_ = false;
    shootDirection_ = randomTarget_ - origin;
    checkOutTargetCounter_ = 0.0f;
}

void AiRod::ReleaseShot() {
    targetSpotted_ = false;
    ballCatched = false;
    if (animator_) {
        // The sign of x picks the kick's side; a direction with x = 0 plays no animation but still
        // shoots.
        if (shootDirection_.x > 0.0f) {
            animator_->SetTrigger("shootRight");
        } else if (shootDirection_.x < 0.0f) {
            animator_->SetTrigger("shootLeft");
        }
    } else {
        engine::Log::Error(Name() + " no Animator attached");
    }
    if (engine::Random::Range(-1.0f, 1.0f) > 0.0f) {
        schussUngenauigkeit = -schussUngenauigkeit;
    }
    // The next catch needs its own sway centre, wait and offset.
    hasCatchPosBeenStored_ = false;
    minimumWaitTimeBeforeShotIsOver_ = false;
    hasWaitCoroutineStarted_ = false;
    abweichung_ = 0.0f;
    glm::vec3 d = engine::NormalizeOrZero(shootDirection_);
    d.z += schussUngenauigkeit * engine::Random::Range(-1.0f, 1.0f);
    // Normalised again so that the sideways error turns the shot without strengthening it: (-1, 0,
    // 0.05) is slightly longer than 1 and would otherwise exceed shootForce.
    d = engine::NormalizeOrZero(d);
    if (catchAndShoot_) {
        catchAndShoot_->Shoot(d * shootForce, false);
    }
    // A mode change still waiting is dropped as well, so the present mode stays.
    StopAllSequences();
}

} // namespace game
