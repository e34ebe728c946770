#pragma once

#include "engine/core/component.h"

namespace game {

// Keeps its object at the world position of Anker every frame; the rotation stays.
class BallKeepPosition : public engine::Component {
public:
    engine::SceneObject* Anker = nullptr;

    template <class R> static void Reflect(R& r) { r.Field("Anker", &BallKeepPosition::Anker); }

private:
    void OnFrameUpdate() override;
};

} // namespace game
