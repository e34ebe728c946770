/*
 * Keeps a list of figures and clears iJustShotSideways on all of them when the object named Ball
 * hits the wall. One of the Initialize calls must come first, since with an empty list a contact
 * changes nothing.
 */
#include "game/ball/wall_script.h"

#include <utility>

#include "engine/core/scene.h"
#include "engine/physics/collision.h"
#include "game/base/lookup.h"
#include "game/play/little_man_script.h"

namespace game {

bool WallScript::Initialize() {
    engine::SceneObject* table = GetScene().FindWithTag("FootballTable");
    if (!table) {
        return ReportMissing(*this, "table root (tag \"FootballTable\")");
    }
    Initialize(*table, table->GetComponentsInChildren<LittleManScript>());
    return true;
}

// The pointers are kept, not owned, and must stay valid for as long as the ball can hit this wall.
void WallScript::Initialize(engine::SceneObject& table, std::vector<LittleManScript*> figures) {
    footballTable_ = &table;
    littleManScript_ = std::move(figures);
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
