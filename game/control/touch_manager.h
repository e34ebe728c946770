#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"

namespace game {

class PoleColorComponent;
class RodControl;

// Sits on the table root and binds a finger to the rod it comes down on.
class TouchManager : public engine::Component {
public:
    // Master switch for new bindings, shared by every table.
    static bool areRodsTouchable;

    // False in two-player play, where the opponent's rods can be bound too.
    bool isSingleplayer = true;
    engine::Camera* myCamera = nullptr;
    // While false the manager does nothing.
    bool initializationCompleted = false;

    // Lists the table's player rods (tag "PlayerRod") with their capsule colliders, rod
    // controls and poles, then its opponent rods. A part a rod lacks leaves an empty entry,
    // and a rod without collider or rod control cannot be bound.
    void FindRodsAndMakeListsOfTheirComponents();
    void FindOppRodsAndMakeListsOfTheirComponents();

    template <class R> static void Reflect(R& r) {
        r.State("rodArray", &TouchManager::rodArray_);
        r.Field("isSingleplayer", &TouchManager::isSingleplayer);
        r.State("oppRodArray", &TouchManager::oppRodArray_);
        r.State("capsuleColliderList", &TouchManager::capsuleColliderList_);
        r.State("oppCapsuleColliderList", &TouchManager::oppCapsuleColliderList_);
        r.State("rodControlList", &TouchManager::rodControlList_);
        r.State("oppRodControlList", &TouchManager::oppRodControlList_);
        r.State("poleColorComponentList", &TouchManager::poleColorComponentList_);
        r.State("oppPoleColorComponentList", &TouchManager::oppPoleColorComponentList_);
        r.Field("myCamera", &TouchManager::myCamera);
        r.Field("initializationCompleted", &TouchManager::initializationCompleted);
    }

private:
    // One side's rods and, entry by entry, what belongs to each.
    struct Side {
        std::vector<engine::SceneObject*>& rods;
        std::vector<engine::CapsuleCollider*>& colliders;
        std::vector<RodControl*>& controls;
        std::vector<PoleColorComponent*>& poles;
    };

    void OnFrameUpdate() override;
    void MakeLists(const char* tag, Side side);
    enum class ScreenHalf { Whole, Bottom, Top };
    // Binds the rods of one side to the fingers that begin on them in that screen half.
    void BindTouches(const Side& side, ScreenHalf half);

    std::vector<engine::SceneObject*> rodArray_;
    std::vector<engine::SceneObject*> oppRodArray_;
    std::vector<engine::CapsuleCollider*> capsuleColliderList_;
    std::vector<engine::CapsuleCollider*> oppCapsuleColliderList_;
    std::vector<RodControl*> rodControlList_;
    std::vector<RodControl*> oppRodControlList_;
    std::vector<PoleColorComponent*> poleColorComponentList_;
    std::vector<PoleColorComponent*> oppPoleColorComponentList_;
};

} // namespace game
