#include "game/ball/wall_script.h"

#include "engine/core/scene.h"
#include "engine/physics/collision.h"
#include "game/base/lookup.h"
#include "game/play/little_man_script.h"

namespace game {

bool WallScript::Initialize() {
    footballTable_ = GetScene().FindWithTag("FootballTable");
    if (!footballTable_) {
        return ReportMissing(*this, "table root (tag \"FootballTable\")");
    }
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
