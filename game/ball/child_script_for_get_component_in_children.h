#pragma once

#include "engine/core/component.h"

namespace game {

// Marks the child of a BallAccelerator whose local position gives the push direction.
class ChildScriptForGetComponentInChildren : public engine::Component {
public:
    template <class R> static void Reflect(R&) {}
};

} // namespace game
