#pragma once

#include "engine/core/component.h"

namespace game {

// Draws every renderer at and below its object unlit, for a table that has no light.
class UnlitMaterials : public engine::Component {
public:
    template <class R> static void Reflect(R&) {}

private:
    void OnStart() override;
};

} // namespace game
