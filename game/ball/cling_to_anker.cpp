/*
 * Moves its object to Anker's position every frame; without an Anker it stays put.
 */
#include "game/ball/cling_to_anker.h"

namespace game {

void ClingToAnker::OnFrameUpdate() {
    if (Anker) {
        GetTransform().SetPosition(Anker->GetTransform().Position());
    }
}

} // namespace game
