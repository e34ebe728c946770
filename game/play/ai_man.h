#pragma once

#include "engine/core/component.h"

namespace game {

// Marks an opponent figure for its rod's AI, which reads only the figure's position.
class AiMan : public engine::Component {
public:
    template <class R> static void Reflect(R&) {}
};

} // namespace game
