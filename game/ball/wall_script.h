#pragma once

#include <vector>

#include "engine/core/component.h"

namespace game {

class LittleManScript;

// Sits on every wall: the ball touching it lets figures that passed sideways catch again.
class WallScript : public engine::Component {
public:
    // Finds the table root and every figure below it. False, logged, without the root.
    bool Initialize();
    // The same with the root and its figures found once for all the table's walls.
    void Initialize(engine::SceneObject& table, std::vector<LittleManScript*> figures);

    template <class R> static void Reflect(R& r) {
        r.State("footballTable", &WallScript::footballTable_);
        r.State("littleManScript", &WallScript::littleManScript_);
    }

private:
    void OnCollisionEntry(const engine::Collision& contact) override;

    engine::SceneObject* footballTable_ = nullptr;
    std::vector<LittleManScript*> littleManScript_;
};

} // namespace game
