/*
 * Moves the ball between idle, live and in-goal states and keeps the rods' catch components in
 * step with it. Initialize must succeed first; until then rb_ is null, and throw-in, idling and
 * pushing return at once. ThrowInNewBall launches an idle ball, its first table contact lets the
 * rods catch it, and MakeBallIdle brings it back to the start. Physics steps feed the position
 * history, while frames may turn a touch on a nearly resting ball into a push.
 */
#include "game/play/ball_script.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/math/normalize.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/base/lookup.h"
#include "game/play/ball_audio_script.h"
#include "game/play/catch_and_shoot.h"

namespace game {

namespace {

constexpr float kRayLength = 10.0f;
// Below this speed (m/s) a finger can push the ball.
constexpr float kPushableSpeed = 0.05f;
constexpr float kPushForce = 2.0f; // newtons

// The drift of a throw-in along x, as a fraction of its force: away from the side that
// scored last, between 0.01 and 0.02.
float DrawDrift(BallScript::Scorer lastScorer) {
    float low = 0.0f;
    float high = 0.0f;
    if (lastScorer == BallScript::Scorer::PLAYER_BLUE) {
        high = 0.02f;
    } else if (lastScorer == BallScript::Scorer::PLAYER_RED) {
        low = -0.02f;
    } else {
        return 0.0f;
    }
    float drift = 0.0f;
    // Draws closer to zero than 0.01 are repeated: after a blue goal, 0.006 is drawn again and
    // 0.014 is kept. The loop can only end if the range reaches past 0.01, so a value that is
    // neither side has to return before it.
    while (std::abs(drift) < 0.01f) {
        drift = engine::Random::Range(low, high);
    }
    return drift;
}

} // namespace

bool BallScript::Initialize(float _throwInForce, bool _autoThrowIn, bool _ballStartsKinematic) {
    rend_ = GetComponent<engine::Renderer>();
    if (!rend_) {
        return ReportMissing(*this, "Renderer");
    }
    rend_->SetVisible(false);
    lastScorer =
        engine::Random::Range(-1.0f, 1.0f) >= 0.0f ? Scorer::PLAYER_RED : Scorer::PLAYER_BLUE;
    throwInForce_ = _throwInForce;
    autoThrowIn = _autoThrowIn;
    ballStartsKinematic_ = _ballStartsKinematic;
    // Both or neither: a ball missing one stays inert, as if never set up.
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    engine::SphereCollider* collider = GetComponent<engine::SphereCollider>();
    if (!body || !collider) {
        return ReportMissing(*this, body ? "SphereCollider" : "Rigidbody");
    }
    // Stored only when every required component was found, so a non-null rb_ also vouches for
    // rend_ and coll_, which are used elsewhere without a check.
    rb_ = body;
    coll_ = collider;
    const engine::Scene& scene = GetScene();
    playerRodArray_ = scene.FindAllWithTag("PlayerRod");
    opponentRodArray_ = scene.FindAllWithTag("OpponentRod");
    catchAndShootList_.clear();
    for (const auto* rods : {&playerRodArray_, &opponentRodArray_}) {
        for (engine::SceneObject* rod : *rods) {
            // A rod without ball control has nothing to be told.
            if (CatchAndShoot* catchAndShoot = rod->GetComponent<CatchAndShoot>()) {
                catchAndShootList_.push_back(catchAndShoot);
            }
        }
    }
    startPos_ = GetTransform().Position();
    if (ballStartsKinematic_) {
        rb_->SetKinematic(true);
    } else {
        // No first landing is awaited in this mode, so catching is allowed at once. The list of
        // catch components must already be filled here.
        SetTabletopHit(true);
        rb_->SetKinematic(false);
    }
    if (autoThrowIn) {
        ThrowInNewBall();
    }
    ballAudioScript_ = GetComponent<BallAudioScript>();
    return true;
}

void BallScript::ThrowInNewBall() {
    if (!rb_) {
        return;
    }
    // Relaunching a live ball therefore takes two calls: the first brings it back to the start,
    // the second throws it in.
    if (!ballIsIdle_) {
        MakeBallIdle();
        return;
    }
    if (!ballAudioScript_ || !ballAudioScript_->PlaySound("ThrowIn")) {
        engine::Log::Info(Name() + " audio fail");
    }
    if (ballStartsKinematic_) {
        const float drift = DrawDrift(lastScorer);
        const float force = throwInForce_;
        rb_->SetKinematic(false);
        rend_->SetVisible(true);
        // With a force of 2 and a drift of 0.015 the impulse is (0.03, 0.2, -0.6): a slight lift,
        // mostly towards negative z.
        rb_->AddForce({drift * force, 0.1f * force, -0.3f * force}, engine::ForceMode::Impulse);
    } else {
        // A catch makes the body kinematic and MakeBallIdle leaves that alone in this mode, so it
        // is undone here.
        rb_->SetKinematic(false);
        rb_->SetVelocity(glm::vec3(0.0f));
        rb_->SetPosition(startPos_);
    }
    ballIsIdle_ = false;
    inGoal_ = false;
}

void BallScript::MakeBallIdle() {
    if (!rb_) {
        return;
    }
    rend_->SetVisible(false);
    ballIsIdle_ = true;
    ballHitTabletop_ = false;
    inGoal_ = false;
    if (ballStartsKinematic_) {
        rb_->SetKinematic(true);
        for (CatchAndShoot* catchAndShoot : catchAndShootList_) {
            catchAndShoot->ballHitTabletop = false;
        }
    }
    // The rods must let go, or a holding rod would go on writing its own position to the ball.
    SetCatched(false);
    rb_->SetVelocity(glm::vec3(0.0f));
    rb_->SetPosition(startPos_);
}

void BallScript::SetTabletopHit(bool hit) {
    ballHitTabletop_ = hit;
    for (CatchAndShoot* catchAndShoot : catchAndShootList_) {
        catchAndShoot->ballHitTabletop = hit;
    }
}

void BallScript::SetCatched(bool catched) {
    for (CatchAndShoot* catchAndShoot : catchAndShootList_) {
        catchAndShoot->ballCatched = catched;
    }
}

void BallScript::OnCollisionEntry(const engine::Collision& contact) {
    // Only the first contact after idling is passed on; later bounces find the flag already set.
    if (contact.otherObject->Name() == "Tabletop" && !ballHitTabletop_) {
        SetTabletopHit(true);
    }
}

void BallScript::OnPhysicsStep() {
    // Shifts every entry down by one, dropping the oldest. Copying forwards is valid for this
    // overlap because the destination starts before the source.
    std::copy(formerBallPos.begin() + 1, formerBallPos.end(), formerBallPos.begin());
    formerBallPos.back() = GetTransform().Position();
}

void BallScript::OnFrameUpdate() {
    const std::vector<engine::Touch>& touches = GetScene().Input().touches;
    // The null tests come first because later terms dereference rb_, and the empty test protects
    // touches[0] below. The kinematic test also excludes a ball held by a rod.
    if (!rb_ || !cam || inGoal_ || rb_->IsKinematic() ||
        glm::length(rb_->Velocity()) >= kPushableSpeed || touches.empty()) {
        return;
    }
    const engine::Touch& touch = touches[0];
    if (!coll_->Raycast(cam->ScreenPointToRay(touch.position), kRayLength)) {
        return;
    }
    // Screen x maps to world x and screen y to world z, so the push stays level. Only the
    // direction counts, and a still finger gives no force.
    const glm::vec3 swipe(touch.deltaPosition.x, 0.0f, touch.deltaPosition.y);
    rb_->AddForce(engine::NormalizeOrZero(swipe) * kPushForce);
}

} // namespace game
