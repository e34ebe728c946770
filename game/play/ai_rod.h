#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/core/component.h"

namespace engine {
class Transform;
} // namespace engine

namespace game {

class AiMan;
class BallScript;
class CatchAndShoot;
class LittleManScript;

// The computer's control of one opponent rod.
class AiRod : public engine::Component {
public:
    enum class DefenseBehaviour : std::int32_t { None = 0, Nervously = 1, Calmly = 2 };

    // Tuning, per level from Difficulty. Distances in metres along the rod's z, times in
    // seconds; every number but schussUngenauigkeit is at least 0 (checked at load).
    glm::vec3 middleOfRedGoal{0.0f}; // world position (m); only x is used
    std::vector<engine::SceneObject*> targetObject;
    float nervousGapReduction = 0.0015f; // m, half-width of the nervous jitter
    float nervousSpeed = 0.3f;           // m/s of the nervous jitter; 0 switches it off
    // Length of the shot vector; the impulse is it times the rod's
    // CatchAndShoot::generalShootForceMultiplicator (N s).
    float shootForce = 0.07f;
    float maxRodPullSpeedWhileDefending = 80.0f;        // m/s, the defending rod's top speed
    float timeOnlyStandingThereAfterBallCatched = 0.0f; // s before aiming starts
    // Largest sideways part a shot adds to its unit aim direction, times a fresh draw in
    // -1..1 (0.1: up to about 6 degrees). Its sign is drawn again at random, so either
    // sign plays the same.
    float schussUngenauigkeit = 0.01f;
    float smoothTime = 0.1f;                 // s, the defending rod's smoothing time
    float secToAlternativeTarget = 2.0f;     // s of aiming before a random target is shot at
    float ballbesitzRodPullSpeed = 0.0f;     // m/s of the to-and-fro while holding the ball
    float ballbesitzRodPullDistance = 0.04f; // m, full width of that to-and-fro
    // Entry of the ball's position history the defence reads: 59 is the newest, each one
    // less is one physics step older. 0..59.
    int reactionSpeed = 59;
    float lookStupidlyAtTargetTime = 1.0f; // s a target must stay the same before the shot
    float umgreifZeit = 0.5f;              // s from a report to the change of defence mode

    // Written by other components.
    bool ballCatched = false;
    bool isSubmenuActive = false;
    bool isMainmenuActive = false;
    DefenseBehaviour myDefenseBehaviour = DefenseBehaviour::None;
    bool singlePlayerMode = true;

    // Gathers the rod's hierarchy, the ball and the rod's CatchAndShoot (if any), and
    // derives the rod's travel limit from its figure nearest the +z wall. A call again
    // starts from the previous farthest figure. False, logged, when the ball or its
    // BallScript is missing.
    bool Initialize();

    // Reports where the ball has just been: the name of a figure or zone it touched, or
    // "ScoreUpPlane" for a goal. The same name twice in a row counts once. A goal sets
    // the mode to None at once and drops waiting changes; any other name changes the
    // mode umgreifZeit seconds later.
    void UpdateBehaviour(std::string objectThatTriggersUpdate);

    // The rod names the behaviour table has a column for, and every name it has a row
    // for: a rod or a reported name outside them changes nothing.
    static std::span<const std::string_view> BehaviourRods();
    static std::vector<std::string_view> BehaviourTriggers();

    // The values the scene may give a tuning field, both ends included; Difficulty's
    // blocks are held to the same.
    static std::pair<float, float> LimitsOf(float AiRod::*field);
    static std::pair<int, int> LimitsOf(int AiRod::*field);

    template <class R> static void Reflect(R& r) {
        r.template Enum<DefenseBehaviour>({{"None", DefenseBehaviour::None},
                                           {"Nervously", DefenseBehaviour::Nervously},
                                           {"Calmly", DefenseBehaviour::Calmly}});
        r.Field("middleOfRedGoal", &AiRod::middleOfRedGoal);
        r.Field("targetObject", &AiRod::targetObject);
        Tuning(r, "nervousGapReduction", &AiRod::nervousGapReduction);
        Tuning(r, "nervousSpeed", &AiRod::nervousSpeed);
        Tuning(r, "shootForce", &AiRod::shootForce);
        Tuning(r, "maxRodPullSpeedWhileDefending", &AiRod::maxRodPullSpeedWhileDefending);
        Tuning(r, "timeOnlyStandingThereAfterBallCatched",
               &AiRod::timeOnlyStandingThereAfterBallCatched);
        Tuning(r, "schussUngenauigkeit", &AiRod::schussUngenauigkeit);
        Tuning(r, "smoothTime", &AiRod::smoothTime);
        Tuning(r, "secToAlternativeTarget", &AiRod::secToAlternativeTarget);
        Tuning(r, "ballbesitzRodPullSpeed", &AiRod::ballbesitzRodPullSpeed);
        Tuning(r, "ballbesitzRodPullDistance", &AiRod::ballbesitzRodPullDistance);
        Tuning(r, "reactionSpeed", &AiRod::reactionSpeed);
        Tuning(r, "lookStupidlyAtTargetTime", &AiRod::lookStupidlyAtTargetTime);
        Tuning(r, "umgreifZeit", &AiRod::umgreifZeit);
        r.Field("ballCatched", &AiRod::ballCatched);
        r.Field("isSubmenuActive", &AiRod::isSubmenuActive);
        r.Field("isMainmenuActive", &AiRod::isMainmenuActive);
        r.Field("myDefenseBehaviour", &AiRod::myDefenseBehaviour);
        r.Field("singlePlayerMode", &AiRod::singlePlayerMode);
        r.State("littleManScripts", &AiRod::littleManScripts_);
        r.State("aiManArray", &AiRod::aiManArray_);
        r.State("catchAndShoot", &AiRod::catchAndShoot_);
        r.State("animator", &AiRod::animator_);
        r.State("ball", &AiRod::ball_);
        r.State("ballScript", &AiRod::ballScript_);
        r.State("initChildrenTransforms", &AiRod::initChildrenTransforms_);
        r.State("farthestTf", &AiRod::farthestTf_);
        r.State("distancesToBall", &AiRod::distancesToBall_);
        r.State("individualWallBorder", &AiRod::individualWallBorder_);
        r.State("currentInitPositionClosestMan", &AiRod::currentInitPositionClosestMan_);
        r.State("shootDirection", &AiRod::shootDirection_);
        r.State("hypoTfPos", &AiRod::hypoTfPos_);
        r.State("shortestDistanceFromManToBall", &AiRod::shortestDistanceFromManToBall_);
        r.State("movementDirection", &AiRod::movementDirection_);
        r.State("inRayPositionForDefendingGuy_Z", &AiRod::inRayPositionForDefendingGuy_Z_);
        r.State("closestAiManIndex", &AiRod::closestAiManIndex_);
        r.State("hasWaitCoroutineStarted", &AiRod::hasWaitCoroutineStarted_);
        r.State("targetSpotted", &AiRod::targetSpotted_);
        r.State("minimumWaitTimeBeforeShotIsOver", &AiRod::minimumWaitTimeBeforeShotIsOver_);
        r.State("currentVelocity", &AiRod::currentVelocity_);
        r.State("abweichung", &AiRod::abweichung_);
        r.State("catchPos", &AiRod::catchPos_);
        r.State("closestTarget", &AiRod::closestTarget_);
        r.State("oldClosestTarget", &AiRod::oldClosestTarget_);
        r.State("randomTarget", &AiRod::randomTarget_);
        r.State("checkOutTargetCounter", &AiRod::checkOutTargetCounter_);
        r.State("checkOutAlternativeCounter", &AiRod::checkOutAlternativeCounter_);
        r.State("hinUndHerDirection", &AiRod::hinUndHerDirection_);
        r.State("hasCatchPosBeenStored", &AiRod::hasCatchPosBeenStored_);
        r.State("nervousZoffset", &AiRod::nervousZoffset_);
        r.Operation("UpdateBehaviour", &AiRod::UpdateBehaviour);
    }

private:
    // Declares a tuning field with its limits.
    template <class R, class V> static void Tuning(R& r, std::string_view name, V AiRod::*field) {
        const auto [min, max] = LimitsOf(field);
        r.Field(name, field, min, max);
    }

    // The centre of the player's goal: the aim when no target qualifies.
    static constexpr glm::vec3 kDefaultAimPoint{-0.6f, 0.83f, 0.0f};
    // The ball's height in every free-line test and shot vector.
    static constexpr float kAimingHeight = 0.8425f;
    // Only objects on this layer block a free-line test.
    static constexpr std::uint32_t kBlockingLayerMask = 1u << 8;
    static constexpr float kLengthOfRay = 0.45f;

    void OnFrameUpdate() override;

    void ChangeBehaviour(const std::string& triggerObject);
    engine::Sequence ReactAndChangeBehaviour(std::string _triggerObject);

    void CalcDefendingMan();
    void CalcRayDefendPosition();
    void DefendNervously();
    void DefendCalmly();
    // Limits hypoTfPos_ to the wall border and smooth-damps the rod toward it.
    void MoveTowardHypoTfPos();

    void FahrHinUndHer();
    void CalculateShootDirection();
    engine::Sequence WaitBeforeCalcDirection();
    void ReleaseShot();
    // True when nothing on the blocking layer lies within lengthOfRay from origin
    // toward target.
    bool LineIsFree(glm::vec3 origin, glm::vec3 target) const;
    glm::vec3 BallAtAimingHeight() const;

    // Far post of the opponent's goal.
    static constexpr glm::vec3 kGoalpostRedFar{0.6f, 0.8f, 0.07f};

    std::vector<engine::Transform*> childrenTransforms_;
    std::vector<LittleManScript*> littleManScripts_;
    std::vector<AiMan*> aiManArray_;
    CatchAndShoot* catchAndShoot_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::SceneObject* ball_ = nullptr;
    BallScript* ballScript_ = nullptr;
    std::vector<glm::vec3> initChildrenTransforms_;
    glm::vec3 farthestTf_{0.0f};
    std::vector<float> distancesToBall_;
    float individualWallBorder_ = 0.0f;

    glm::vec3 currentInitPositionClosestMan_{0.0f};
    glm::vec3 shootDirection_{0.0f};
    glm::vec3 hypoTfPos_{0.0f};
    float shortestDistanceFromManToBall_ = 0.0f;
    float movementDirection_ = 1.0f;
    float inRayPositionForDefendingGuy_Z_ = 0.0f;
    int closestAiManIndex_ = -1;
    bool hasWaitCoroutineStarted_ = false;
    bool targetSpotted_ = false;
    bool minimumWaitTimeBeforeShotIsOver_ = false;
    std::optional<std::string> lastTriggerObject_;
    glm::vec3 currentVelocity_{0.0f};
    float abweichung_ = 0.0f;
    glm::vec3 catchPos_{0.0f};
    glm::vec3 closestTarget_ = kDefaultAimPoint;
    glm::vec3 oldClosestTarget_ = kDefaultAimPoint;
    glm::vec3 randomTarget_ = kDefaultAimPoint;
    float checkOutTargetCounter_ = 0.0f;
    float checkOutAlternativeCounter_ = 0.0f;
    float hinUndHerDirection_ = 1.0f;
    bool hasCatchPosBeenStored_ = false;
    float nervousZoffset_ = 0.0f;
};

} // namespace game
