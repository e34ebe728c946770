/*
 * Looks up the main camera's movement and the opponent rods; a missing camera is logged and the
 * rods are still gathered.
 */
#include "game/ai/little_man_script.h"

#include "engine/core/log.h"
#include "game/ai/ai_rod.h"
#include "game/core/lookup.h"

namespace game {

void LittleManScript::Initialize() {
    cameraMovement_ = FindComponent<CameraMovement>(GetScene(), "Main Camera");
    if (!cameraMovement_) {
        engine::Log::Error(Name() + " cameraMovement Component not found");
    }
    OppRods_ = GetScene().FindAllWithTag("OpponentRod");
    aiRod_.clear();
    for (engine::SceneObject* rod : OppRods_) {
        // Pushed unchecked, so aiRod_ keeps the order and length of OppRods_ and an entry may be
        // null.
        aiRod_.push_back(rod->GetComponent<AiRod>());
    }
}

} // namespace game
