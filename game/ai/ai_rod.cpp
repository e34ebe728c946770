/*
 * Prepares an opponent rod for play in one pass: it gathers the parts below the rod, looks up the
 * ball, then derives the travel limit and start values from what it found. The two ball look-ups
 * return early, so after a failure the steps below them have not run.
 */
#include "game/ai/ai_rod.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "game/ai/ai_man.h"
#include "game/ai/little_man_script.h"
#include "game/ball/ball_script.h"
#include "game/control/catch_and_shoot.h"
#include "game/core/hierarchy.h"
#include "game/core/lookup.h"

namespace game {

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
    // With the farthest figure at z = 0.2 the limit is 0.35 - 0.2 - 0.015 = 0.135.
    individualWallBorder_ = 0.35f - farthestTf_.z - 0.015f;

    initChildrenTransforms_.clear();
    for (const LittleManScript* figure : littleManScripts_) {
        initChildrenTransforms_.push_back(figure->GetTransform().Position());
    }
    distancesToBall_.assign(littleManScripts_.size(), 0.0f);

    animator_ = GetComponent<engine::Animator>();
    // A positive draw flips the sign and keeps the size: 0.01 becomes -0.01.
    if (engine::Random::Range(-1.0f, 1.0f) > 0.0f) {
        schussUngenauigkeit = -schussUngenauigkeit;
    }
    isSubmenuActive = false;
    isMainmenuActive = false;
    // Takes the post's x and y and centres z on 0, replacing any loaded value.
    middleOfRedGoal = {kGoalpostRedFar.x, kGoalpostRedFar.y, 0.0f};
    return true;
}

} // namespace game
