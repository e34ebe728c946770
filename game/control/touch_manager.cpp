/*
 * Ties fingers to rods. The list builders gather each side's rods and their parts into parallel
 * vectors, and in each frame BindTouches casts a ray through the fingers that begin or lift,
 * writes a beginning finger's id into the RodControl it hits and recolours the pole. The lists
 * change only when the builders run, so a rod added later goes unnoticed until they run again.
 */
#include "game/control/touch_manager.h"

#include "engine/core/scene.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "game/base/hierarchy.h"
#include "game/play/pole_color_component.h"
#include "game/play/rod_control.h"

namespace game {

bool TouchManager::areRodsTouchable = false;

namespace {

constexpr float kRayLength = 10.0f;

} // namespace

void TouchManager::FindRodsAndMakeListsOfTheirComponents() {
    MakeLists("PlayerRod",
              {rodArray_, capsuleColliderList_, rodControlList_, poleColorComponentList_});
    FindOppRodsAndMakeListsOfTheirComponents();
}

void TouchManager::FindOppRodsAndMakeListsOfTheirComponents() {
    MakeLists("OpponentRod", {oppRodArray_, oppCapsuleColliderList_, oppRodControlList_,
                              oppPoleColorComponentList_});
}

// Side is passed by value but holds references, so this fills the manager's own vectors.
void TouchManager::MakeLists(const char* tag, Side side) {
    side.rods = ActiveWithTagBelow(Owner(), tag);
    // Emptied first, so that building the lists again does not leave old entries in front of the
    // new ones.
    side.colliders.clear();
    side.controls.clear();
    side.poles.clear();
    for (engine::SceneObject* rod : side.rods) {
        // Null results are stored too: index j must mean the same rod in all four vectors.
        side.colliders.push_back(rod->GetComponent<engine::CapsuleCollider>());
        side.controls.push_back(rod->GetComponent<RodControl>());
        side.poles.push_back(rod->GetComponentInChildren<PoleColorComponent>());
    }
}

void TouchManager::OnFrameUpdate() {
    if (!initializationCompleted || !areRodsTouchable || !myCamera) {
        return;
    }
    // On a shared screen each player's fingers take only their own side's rods: blue's
    // begin on the bottom half, red's on the top half, wherever a rod has slid.
    BindTouches({rodArray_, capsuleColliderList_, rodControlList_, poleColorComponentList_},
                isSingleplayer ? ScreenHalf::Whole : ScreenHalf::Bottom);
    if (!isSingleplayer) {
        BindTouches(
            {oppRodArray_, oppCapsuleColliderList_, oppRodControlList_, oppPoleColorComponentList_},
            ScreenHalf::Top);
    }
}

void TouchManager::BindTouches(const Side& side, ScreenHalf half) {
    const float middle = GetScene().Input().screenSize.y / 2.0f;
    for (const engine::Touch& touch : GetScene().Input().touches) {
        // Only a finger coming down or lifting acts on the rod under it; a cast for the
        // fingers in between would be thrown away.
        if (touch.phase != engine::TouchPhase::Began && touch.phase != engine::TouchPhase::Ended) {
            continue;
        }
        // The halves meet without overlap: at a height of 1920 a finger at y = 960 counts as top,
        // one at 959 as bottom. Only beginnings are filtered, so a finger that lifts in the other
        // half still reaches the colour change below.
        if (touch.phase == engine::TouchPhase::Began &&
            ((half == ScreenHalf::Bottom && touch.position.y >= middle) ||
             (half == ScreenHalf::Top && touch.position.y < middle))) {
            continue;
        }
        const engine::Ray ray = myCamera->ScreenPointToRay(touch.position);
        for (std::size_t j = 0; j < side.rods.size(); ++j) {
            // The null checks must stay ahead of the cast, as rods without these parts keep their
            // place in the lists.
            if (!side.colliders[j] || !side.controls[j] ||
                !side.colliders[j]->Raycast(ray, kRayLength)) {
                continue;
            }
            PoleColorComponent* pole = side.poles[j];
            if (touch.phase == engine::TouchPhase::Began) {
                // A later finger that begins on the same rod replaces the earlier id. The loop
                // also goes on after a hit, so one finger can take several rods along its ray.
                side.controls[j]->fingerIdFromTouchManager = touch.fingerId;
                if (pole) {
                    pole->ChangeColorOnTouch("activeColor");
                }
            } else if (touch.phase == engine::TouchPhase::Ended && pole) {
                // Only the colour changes here; the finger id in the rod control is left as it is.
                pole->ChangeColorOnTouch("idleColor");
            }
        }
    }
}

} // namespace game
