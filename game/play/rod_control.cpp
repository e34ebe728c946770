/*
 * Follows one bound finger with the rod and, while the rod has the ball, reads the same touch as a
 * possible shot. Initialization must succeed first; until then the frame update returns at once.
 * Dragging rests on an anchor, the finger's z and the rod's z at first contact, which is dropped
 * when the finger lifts, is lost or pushes the rod to a wall. The drag casts its rays on the rod's
 * capsule, the shot on the tabletop box. A shot clears iHaveBall and sets shotHappened, so no
 * second one follows until both are set back.
 */
#include "game/play/rod_control.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/normalize.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/base/hierarchy.h"
#include "game/base/lookup.h"
#include "game/play/catch_and_shoot.h"
#include "game/play/pole_color_component.h"

namespace game {

namespace {

constexpr float kRayLength = 10.0f;
// Inner faces of the side walls.
constexpr float kWallZ = 0.35f;
// A rod stops where its outermost figure comes this close to a wall.
constexpr float kWallGap = 0.01f;

// The open lower edge lets bands join without overlap: with (1, 2] and (2, 3], speed 2 falls in
// the first alone. An unset band of two zeros holds no speed.
bool InBand(float speed, glm::vec2 band) {
    return band.x < speed && speed <= band.y;
}

} // namespace

bool RodControl::InitializeRodControl() {
    childrenTransforms_ = ActiveTransformsBelow(Owner());
    poleColorComponent_ = GetComponentInChildren<PoleColorComponent>();
    tabletopColl_ = FindComponent<engine::BoxCollider>(GetScene(), "ObjectForRaycastCollider");
    rowColl_ = GetComponent<engine::CapsuleCollider>();
    myCamera_ = FindComponent<engine::Camera>(GetScene(), "Main Camera");
    catchAndShoot_ = GetComponent<CatchAndShoot>();
    rb_ = GetComponent<engine::Rigidbody>();
    // A missing CatchAndShoot is not reported, since TryShot tests for it; the parts checked here
    // are used later without a test.
    if (!poleColorComponent_) {
        return ReportMissing(*this, "PoleColorComponent");
    }
    if (!tabletopColl_) {
        return ReportMissing(*this, "BoxCollider of \"ObjectForRaycastCollider\"");
    }
    if (!rowColl_) {
        return ReportMissing(*this, "CapsuleCollider");
    }
    if (!myCamera_) {
        return ReportMissing(*this, "Camera of \"Main Camera\"");
    }
    if (!rb_) {
        return ReportMissing(*this, "Rigidbody");
    }

    for (const engine::Transform* transform : childrenTransforms_) {
        const std::string& tag = transform->Owner().Tag();
        const glm::vec3 position = transform->Position();
        // The search starts from z 0, so figures on the negative side never count.
        if ((tag == "OpponentLittleMan" || tag == "PlayerLittleMan") &&
            position.z > farthestTf_.z) {
            farthestTf_ = position;
        }
    }
    // With the outermost figure at z 0.2 the limit is 0.35 - 0.2 - 0.01 = 0.14. Drag applies it to
    // the rod's own z in both directions, which presumes a rod standing at z 0 here with figures
    // placed evenly about it.
    distanceToWall_ = kWallZ - farthestTf_.z - kWallGap;
    initializationCompleted_ = true;

    // A rod with another name keeps the default type, GOALKEEPER.
    const std::string& name = Name();
    if (name == "Goalkeeper") {
        rodtype_ = RodType::GOALKEEPER;
    } else if (name == "Defense") {
        rodtype_ = RodType::DEFENSE;
    } else if (name == "Midfield") {
        rodtype_ = RodType::MIDFIELD;
    } else if (name == "Striker") {
        rodtype_ = RodType::STRIKER;
    }
    animator_ = GetComponent<engine::Animator>();

    const auto unset = [](glm::vec2 band) {
        return band.x == 0.0f && band.y == 0.0f;
    };
    if (sidewaysShootForce == 0.0f || shootVectorMagnitudeThreshhold == 0.0f ||
        shootSidewaysForceThreshhold == 0.0f || x_to_z_Ratio == 0.0f || shootForce01 == 0.0f ||
        shootForce02 == 0.0f || shootForce03 == 0.0f || unset(ShootVeloThrashhold_01) ||
        unset(ShootVeloThrashhold_02) || unset(ShootVeloThrashhold_03)) {
        // Zeros are only logged; the rod still counts as initialized and can be dragged.
        engine::Log::Info(name + " bad values for shoot Parameter initialized?");
    }
    return true;
}

void RodControl::OnFrameUpdate() {
    if (!initializationCompleted_) {
        return;
    }
    const std::vector<engine::Touch>& touches = GetScene().Input().touches;
    // The finger is looked up by id each frame because its place in the list can change as other
    // fingers come and go.
    for (std::size_t i = 0; i < touches.size(); ++i) {
        if (touches[i].fingerId == fingerIdFromTouchManager) {
            touchIndex_ = static_cast<int>(i);
            break;
        }
        touchIndex_ = -1;
    }
    // With no touches the index is left as it was, but nothing below uses it.
    if (touches.empty() || touchIndex_ < 0) {
        initHitPointStored_ = false;
        return;
    }
    const engine::Touch& touch = touches[static_cast<std::size_t>(touchIndex_)];
    Drag(touch);
    if (touch.phase == engine::TouchPhase::Ended) {
        fingerIdFromTouchManager = -1;
        // A finger bound in the very next frame must take its own anchor, or the rod
        // would jump to where this finger's anchor puts it.
        initHitPointStored_ = false;
        poleColorComponent_->ChangeColorOnTouch("idleColor");
    }
    // The touch is still read after its binding was cleared above, because a sideways shot is
    // taken only in the Ended phase.
    if (iHaveBall && !shotHappened) {
        TryShot(touch);
    }
}

// The rod goes to its anchored z plus the finger's travel since then: anchored with the finger at
// 0.05 and the rod at 0.02, a finger now at 0.09 puts the rod at 0.06.
void RodControl::Drag(const engine::Touch& touch) {
    const auto hit = rowColl_->Raycast(myCamera_->ScreenPointToRay(touch.position), kRayLength);
    if (!hit) {
        return; // the anchor stays
    }
    const glm::vec3 rod = GetTransform().Position();
    if (!initHitPointStored_) {
        initHitPointZ_ = hit->point.z;
        rodZPositionWhenTouched_ = rod.z;
        initHitPointStored_ = true;
        fingerHitZ_ = hit->point.z;
    } else {
        // LastFingerZ needs the previous pixel, so lastFingerPosition_ may be overwritten only
        // after this step. After frames that missed the rod, the step spans the whole way from the
        // last pixel that hit.
        fingerHitZ_ += hit->point.z - LastFingerZ(hit->point.y);
    }
    lastFingerPosition_ = touch.position;
    const float z = rodZPositionWhenTouched_ + (fingerHitZ_ - initHitPointZ_);
    hypotheticalNewRodPos_ = {rod.x, rod.y, z};
    if (std::abs(z) < distanceToWall_) {
        rb_->MovePosition(hypotheticalNewRodPos_);
    } else if (z > distanceToWall_) {
        // A fresh anchor at the wall lets the rod leave it as soon as the finger turns.
        rb_->MovePosition({rod.x, rod.y, distanceToWall_});
        initHitPointStored_ = false;
    } else if (z < -distanceToWall_) {
        rb_->MovePosition({rod.x, rod.y, -distanceToWall_});
        initHitPointStored_ = false;
    }
}

float RodControl::LastFingerZ(float height) const {
    const engine::Ray ray = myCamera_->ScreenPointToRay(lastFingerPosition_);
    if (const auto hit = rowColl_->Raycast(ray, kRayLength)) {
        return hit->point.z;
    }
    // The camera has moved the rod away from under that pixel: where its ray crosses the
    // height the finger touches the rod at now.
    if (std::abs(ray.direction.y) < 1e-6f) {
        // A nearly level ray would divide by almost zero, so the summed position stands in for the
        // crossing.
        return fingerHitZ_;
    }
    // Solves the ray for the given height, then takes z there: from y 2, z 0 with direction y
    // -0.8, z 0.6, height 0 is reached at z 0.6 * -2 / -0.8 = 1.5.
    return ray.origin.z + ray.direction.z * (height - ray.origin.y) / ray.direction.y;
}

// Where bands overlap, the lower-numbered one wins. TryShot stores the result back in shootForce_,
// so a speed outside the bands repeats the last force used, 0.13 at first.
float RodControl::BandForce(float speed) const {
    if (InBand(speed, ShootVeloThrashhold_01)) {
        return shootForce01;
    }
    if (InBand(speed, ShootVeloThrashhold_02)) {
        return shootForce02;
    }
    if (InBand(speed, ShootVeloThrashhold_03)) {
        return shootForce03;
    }
    return shootForce_;
}

void RodControl::TryShot(const engine::Touch& touch) {
    // Without elapsed time a swipe has no speed; 0/0 would pass every threshold test.
    if (!(touch.deltaTime > 0.0f)) {
        return;
    }
    const float speed = glm::length(touch.deltaPosition) / touch.deltaTime;
    if (speed <= shootVectorMagnitudeThreshhold) {
        return;
    }
    const auto a = tabletopColl_->Raycast(myCamera_->ScreenPointToRay(touch.position), kRayLength);
    if (!a) {
        return;
    }
    const auto b = tabletopColl_->Raycast(
        myCamera_->ScreenPointToRay(touch.position + touch.deltaPosition), kRayLength);
    // If the pixel one step ahead misses the box, the scene origin becomes the end point.
    const glm::vec3 end = b ? b->point : glm::vec3(0.0f);
    if (end.y > 100.0f || end.y < -100.0f) {
        engine::Log::Error("raycastHit_A.Point.y Value is shit.");
        return;
    }
    shootForce_ = BandForce(speed);
    shootVector_ = end - a->point;
    // Dropping y keeps the shot level, and normalizing makes its strength depend on the band
    // alone, not on the length of the swipe across the table.
    shootDirection_ = engine::NormalizeOrZero({shootVector_.x, 0.0f, shootVector_.z}) * shootForce_;

    const float x = shootDirection_.x;
    const float z = shootDirection_.z;
    // With a ratio of 2, a direction of x 0.3, z 0.1 gives 3 and is straight. A z of 0 is handled
    // apart to avoid the division; x then decides.
    const bool straight = z == 0.0f ? x != 0.0f : std::abs(x) / std::abs(z) > x_to_z_Ratio;
    if (straight) {
        if (catchAndShoot_) {
            catchAndShoot_->Shoot(shootDirection_, false);
        }
        iHaveBall = false;
        shotHappened = true;
        if (animator_ && x != 0.0f) {
            animator_->SetTrigger(x > 0.0f ? "shootRight" : "shootLeft");
        }
    } else if (speed > shootSidewaysForceThreshhold && touch.phase == engine::TouchPhase::Ended) {
        // Only the sign of z survives here: the band's force gives way to the fixed sideways
        // force. Unlike a straight shot, which fires in mid-swipe, this one waits for the finger
        // to lift.
        if (z < 0.0f) {
            shootDirection_ = {0.0f, 0.0f, -sidewaysShootForce};
        } else if (z > 0.0f) {
            shootDirection_ = {0.0f, 0.0f, sidewaysShootForce};
        }
        if (catchAndShoot_) {
            catchAndShoot_->Shoot(shootDirection_, true);
        }
        iHaveBall = false;
        shotHappened = true;
    }
}

} // namespace game
