/*
 * Holds the tuning, the flags shared with other components and the looked-up parts of one opponent
 * rod. Initialize fills the private members from the rod's hierarchy and the scene, and also
 * overwrites a few of the public values. Reflect hands the public members to the reflector as
 * fields and the private ones as state. Figures, ball and components are held by plain pointers
 * that the rod does not own, so they are usable only while those objects exist.
 */
#pragma once

#include <cstdint>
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
    // Reflect lists the same three names, so a new value needs an entry there as well.
    enum class DefenseBehaviour : std::int32_t { None = 0, Nervously = 1, Calmly = 2 };

    // Tuning.
    glm::vec3 middleOfRedGoal{0.0f};
    std::vector<engine::SceneObject*> targetObject;
    float nervousGapReduction = 0.0015f;
    float nervousSpeed = 0.3f;
    float shootForce = 0.07f;
    float maxRodPullSpeedWhileDefending = 80.0f;
    float timeOnlyStandingThereAfterBallCatched = 0.0f;
    // Initialize may negate it, so code reading it must expect either sign.
    float schussUngenauigkeit = 0.01f;
    float smoothTime = 0.1f;
    float secToAlternativeTarget = 2.0f;
    float ballbesitzRodPullSpeed = 0.0f;
    float ballbesitzRodPullDistance = 0.04f;
    int reactionSpeed = 59;
    float lookStupidlyAtTargetTime = 1.0f;
    float umgreifZeit = 0.5f;

    // Written by other components.
    bool ballCatched = false;
    // Both menu flags are cleared by Initialize, whatever was set before.
    bool isSubmenuActive = false;
    bool isMainmenuActive = false;
    DefenseBehaviour myDefenseBehaviour = DefenseBehaviour::None;
    bool singlePlayerMode = true;

    // Gathers the rod's hierarchy, the ball and the rod's CatchAndShoot (if any), and
    // derives the rod's travel limit from its figure nearest the +z wall. A call again
    // starts from the previous farthest figure. False, logged, when the ball or its
    // BallScript is missing.
    bool Initialize();

    // Works with any reflector type that offers Enum, Field and State. The enum is registered
    // ahead of the field that uses it. childrenTransforms_ is the one non-static member left out;
    // Initialize gathers it anew.
    template <class R> static void Reflect(R& r) {
        r.template Enum<DefenseBehaviour>({{"None", DefenseBehaviour::None},
                                           {"Nervously", DefenseBehaviour::Nervously},
                                           {"Calmly", DefenseBehaviour::Calmly}});
        r.Field("middleOfRedGoal", &AiRod::middleOfRedGoal);
        r.Field("targetObject", &AiRod::targetObject);
        r.Field("nervousGapReduction", &AiRod::nervousGapReduction);
        r.Field("nervousSpeed", &AiRod::nervousSpeed);
        r.Field("shootForce", &AiRod::shootForce);
        r.Field("maxRodPullSpeedWhileDefending", &AiRod::maxRodPullSpeedWhileDefending);
        r.Field("timeOnlyStandingThereAfterBallCatched",
                &AiRod::timeOnlyStandingThereAfterBallCatched);
        r.Field("schussUngenauigkeit", &AiRod::schussUngenauigkeit);
        r.Field("smoothTime", &AiRod::smoothTime);
        r.Field("secToAlternativeTarget", &AiRod::secToAlternativeTarget);
        r.Field("ballbesitzRodPullSpeed", &AiRod::ballbesitzRodPullSpeed);
        r.Field("ballbesitzRodPullDistance", &AiRod::ballbesitzRodPullDistance);
        r.Field("reactionSpeed", &AiRod::reactionSpeed);
        r.Field("lookStupidlyAtTargetTime", &AiRod::lookStupidlyAtTargetTime);
        r.Field("umgreifZeit", &AiRod::umgreifZeit);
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
    }

private:
    // Far post of the opponent's goal.
    static constexpr glm::vec3 kGoalpostRedFar{0.6f, 0.8f, 0.07f};

    std::vector<engine::Transform*> childrenTransforms_;
    // Its order sets the index used by initChildrenTransforms_ and distancesToBall_.
    std::vector<LittleManScript*> littleManScripts_;
    std::vector<AiMan*> aiManArray_;
    // Stays null on a rod without that component; Initialize still succeeds.
    CatchAndShoot* catchAndShoot_ = nullptr;
    engine::Animator* animator_ = nullptr;
    // This and ballScript_ are non-null once Initialize has returned true.
    engine::SceneObject* ball_ = nullptr;
    BallScript* ballScript_ = nullptr;
    // Positions copied by value, so they keep the starting layout while the figures move.
    std::vector<glm::vec3> initChildrenTransforms_;
    // Starts at the origin, so only a figure with z above 0 can replace it; if none does, the wall
    // border comes out as 0.35 - 0 - 0.015 = 0.335.
    glm::vec3 farthestTf_{0.0f};
    std::vector<float> distancesToBall_;
    // Room left in z beyond the farthest figure, less a margin of 0.015; negative when that figure
    // stands past z = 0.335.
    float individualWallBorder_ = 0.0f;
};

} // namespace game
