#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace engine {
class Transform;
struct Touch;
} // namespace engine

namespace game {

class CatchAndShoot;
class PoleColorComponent;

// Moves a played rod along z after the finger bound to it, releases the binding when
// the finger lifts, and turns a fast swipe into a shot while the rod holds the ball.
// Speeds are screen pixels per second; positions scene units.
class RodControl : public engine::Component {
public:
    enum class RodType : std::int32_t { GOALKEEPER = 0, DEFENSE = 1, MIDFIELD = 2, STRIKER = 3 };

    // The bound finger; -1 when unbound.
    int fingerIdFromTouchManager = -1;
    bool iHaveBall = false;
    bool shotHappened = false;
    // A swipe must be faster than this to shoot at all.
    float shootVectorMagnitudeThreshhold = 0.0f;
    // A sideways shot needs a swipe faster than this.
    float shootSidewaysForceThreshhold = 0.0f;
    // A swipe whose |x| / |z| on the table exceeds this is a straight shot.
    float x_to_z_Ratio = 0.0f;
    // Speed bands (low, high]: a speed in a band picks that band's force.
    glm::vec2 ShootVeloThrashhold_01{0.0f};
    glm::vec2 ShootVeloThrashhold_02{0.0f};
    glm::vec2 ShootVeloThrashhold_03{0.0f};
    float shootForce01 = 0.0f;
    float shootForce02 = 0.0f;
    float shootForce03 = 0.0f;
    float sidewaysShootForce = 0.0f;

    // Finds the rod's parts, the camera and the measuring box, and sets the travel limit
    // from the figure nearest the +z wall. False, logged, when a required part is
    // missing; the rod then stays still.
    bool InitializeRodControl();

    template <class R> static void Reflect(R& r) {
        r.template Enum<RodType>({{"GOALKEEPER", RodType::GOALKEEPER},
                                  {"DEFENSE", RodType::DEFENSE},
                                  {"MIDFIELD", RodType::MIDFIELD},
                                  {"STRIKER", RodType::STRIKER}});
        r.State("touchIndex", &RodControl::touchIndex_);
        r.State("rodZPositionWhenTouched", &RodControl::rodZPositionWhenTouched_);
        r.State("initHitPointZ", &RodControl::initHitPointZ_);
        r.State("distanceToWall", &RodControl::distanceToWall_);
        r.State("shootForce", &RodControl::shootForce_);
        r.State("shootVector", &RodControl::shootVector_);
        r.State("shootDirection", &RodControl::shootDirection_);
        r.State("hypotheticalNewRodPos", &RodControl::hypotheticalNewRodPos_);
        r.State("farthestTf", &RodControl::farthestTf_);
        r.State("initHitPointStored", &RodControl::initHitPointStored_);
        r.State("initializationCompleted", &RodControl::initializationCompleted_);
        r.State("rowColl", &RodControl::rowColl_);
        r.State("tabletopColl", &RodControl::tabletopColl_);
        r.State("myCamera", &RodControl::myCamera_);
        r.State("catchAndShoot", &RodControl::catchAndShoot_);
        r.State("poleColorComponent", &RodControl::poleColorComponent_);
        r.State("animator", &RodControl::animator_);
        r.State("rb", &RodControl::rb_);
        r.Field("fingerIdFromTouchManager", &RodControl::fingerIdFromTouchManager);
        r.Field("iHaveBall", &RodControl::iHaveBall);
        r.Field("shotHappened", &RodControl::shotHappened);
        r.Field("shootVectorMagnitudeThreshhold", &RodControl::shootVectorMagnitudeThreshhold);
        r.Field("shootSidewaysForceThreshhold", &RodControl::shootSidewaysForceThreshhold);
        r.Field("x_to_z_Ratio", &RodControl::x_to_z_Ratio);
        r.Field("ShootVeloThrashhold_01", &RodControl::ShootVeloThrashhold_01);
        r.Field("ShootVeloThrashhold_02", &RodControl::ShootVeloThrashhold_02);
        r.Field("ShootVeloThrashhold_03", &RodControl::ShootVeloThrashhold_03);
        r.Field("shootForce01", &RodControl::shootForce01);
        r.Field("shootForce02", &RodControl::shootForce02);
        r.Field("shootForce03", &RodControl::shootForce03);
        r.Field("sidewaysShootForce", &RodControl::sidewaysShootForce);
        r.State("rodtype", &RodControl::rodtype_);
    }

private:
    void OnFrameUpdate() override;
    void Drag(const engine::Touch& touch);
    // The z at which the finger's last pixel over the rod meets the rod through the
    // camera as it is now. Measuring both ends of the finger's step through one camera
    // pose keeps a camera glide under a still finger from moving the rod.
    float LastFingerZ(float height) const;
    void TryShot(const engine::Touch& touch);
    // The force of the first band that holds speed; the kept force when none does.
    float BandForce(float speed) const;

    int touchIndex_ = -1;
    float rodZPositionWhenTouched_ = 0.0f;
    float initHitPointZ_ = 0.0f;
    float distanceToWall_ = 0.0f;
    float shootForce_ = 0.13f;
    glm::vec3 shootVector_{0.0f};
    glm::vec3 shootDirection_{0.0f};
    glm::vec3 hypotheticalNewRodPos_{0.0f};
    glm::vec3 farthestTf_{0.0f};
    bool initHitPointStored_ = false;
    // Where the finger has moved to along the rod, summed from its steps on the screen
    // since the anchor was taken, and the pixel it was last seen at over the rod.
    float fingerHitZ_ = 0.0f;
    glm::vec2 lastFingerPosition_{0.0f};
    bool initializationCompleted_ = false;
    engine::CapsuleCollider* rowColl_ = nullptr;
    engine::BoxCollider* tabletopColl_ = nullptr;
    engine::Camera* myCamera_ = nullptr;
    CatchAndShoot* catchAndShoot_ = nullptr;
    PoleColorComponent* poleColorComponent_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::Rigidbody* rb_ = nullptr;
    RodType rodtype_ = RodType::GOALKEEPER;
    std::vector<engine::Transform*> childrenTransforms_;
};

} // namespace game
