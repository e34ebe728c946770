#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace game {

class BallAudioScript;
class CatchAndShoot;

// The ball's life cycle: idle at its start position, thrown in, live on the table; its
// first contact with the table top, its position history and the push of a resting ball.
class BallScript : public engine::Component {
public:
    enum class Scorer : std::int32_t { PLAYER_BLUE = 0, PLAYER_RED = 1 };

    // Entries in the position history: one per physics step.
    static constexpr int kHistoryLength = 60;

    float waitBeforeMakeBallIdle = 0.0f; // seconds
    // The camera a finger touch is projected through for the push.
    engine::Camera* cam = nullptr;
    bool autoThrowIn = false;
    // Entry 59 is the position at the latest physics step, entry 0 the one 59 steps
    // earlier.
    std::vector<glm::vec3> formerBallPos = std::vector<glm::vec3>(kHistoryLength, glm::vec3(0.0f));
    // The side that scored last; it steers the next throw-in's drift.
    Scorer lastScorer = Scorer::PLAYER_BLUE;

    // Sets the ball up at its current position, idle, with a random last scorer, and
    // throws it in at once when _autoThrowIn is set. _throwInForce scales the throw-in
    // impulse. False, logged, without the ball's renderer, rigid body or sphere collider.
    bool Initialize(float _throwInForce, bool _autoThrowIn, bool _ballStartsKinematic);
    // Launches an idle ball; a live ball is made idle instead.
    void ThrowInNewBall();
    void MakeBallIdle();
    // The ball went into a goal: out of play, a finger no longer pushes it out again.
    void LieInGoal() { inGoal_ = true; }

    template <class R> static void Reflect(R& r) {
        r.template Enum<Scorer>(
            {{"PLAYER_BLUE", Scorer::PLAYER_BLUE}, {"PLAYER_RED", Scorer::PLAYER_RED}});
        r.Field("waitBeforeMakeBallIdle", &BallScript::waitBeforeMakeBallIdle);
        r.State("rb", &BallScript::rb_);
        r.State("ballIsIdle", &BallScript::ballIsIdle_);
        r.Field("cam", &BallScript::cam);
        r.State("startPos", &BallScript::startPos_);
        r.State("ballAudioScript", &BallScript::ballAudioScript_);
        r.State("playerRodArray", &BallScript::playerRodArray_);
        r.State("opponentRodArray", &BallScript::opponentRodArray_);
        r.State("coll", &BallScript::coll_);
        r.State("catchAndShootList", &BallScript::catchAndShootList_);
        r.State("rend", &BallScript::rend_);
        r.State("ballHitTabletop", &BallScript::ballHitTabletop_);
        r.State("inGoal", &BallScript::inGoal_);
        r.Field("autoThrowIn", &BallScript::autoThrowIn);
        r.State("ballStartsKinematic", &BallScript::ballStartsKinematic_);
        r.State("throwInForce", &BallScript::throwInForce_);
        r.State("formerBallPos", &BallScript::formerBallPos);
        r.Field("lastScorer", &BallScript::lastScorer);
        r.Operation("ThrowInNewBall", &BallScript::ThrowInNewBall);
        r.Operation("MakeBallIdle", &BallScript::MakeBallIdle);
    }

private:
    void OnFrameUpdate() override;
    void OnPhysicsStep() override;
    void OnCollisionEntry(const engine::Collision& contact) override;
    void SetTabletopHit(bool hit);
    void SetCatched(bool catched);

    engine::Rigidbody* rb_ = nullptr;
    bool ballIsIdle_ = true;
    glm::vec3 startPos_{0.0f};
    BallAudioScript* ballAudioScript_ = nullptr;
    std::vector<engine::SceneObject*> playerRodArray_;
    std::vector<engine::SceneObject*> opponentRodArray_;
    engine::SphereCollider* coll_ = nullptr;
    std::vector<CatchAndShoot*> catchAndShootList_;
    engine::Renderer* rend_ = nullptr;
    bool ballHitTabletop_ = false;
    bool inGoal_ = false;
    bool ballStartsKinematic_ = true;
    float throwInForce_ = 1.0f;
};

} // namespace game
