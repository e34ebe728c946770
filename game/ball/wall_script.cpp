/*
 * Initialize caches the figures below the tagged table root; each ball contact then clears
 * iJustShotSideways on all of them, whichever one had it set.
 */
#include "game/ball/wall_script.h"

#include "engine/core/scene.h"
#include "engine/physics/collision.h"
#include "game/ai/little_man_script.h"
#include "game/core/lookup.h"

namespace game {

bool WallScript::Initialize() {
    footballTable_ = GetScene().FindWithTag("FootballTable");
    if (!footballTable_) {
        return ReportMissing(*this, "table root (tag \"FootballTable\")");
    }
    // Taken once: figures added below the table later are not reset until Initialize runs again.
    littleManScript_ = footballTable_->GetComponentsInChildren<LittleManScript>();
    return true;
}

void WallScript::OnCollisionEntry(const engine::Collision& contact) {
    if (contact.otherObject->Name() != "Ball") {
        return;
    }
    for (LittleManScript* figure : littleManScript_) {
        figure->iJustShotSideways = false;
    }
}

} // namespace game
