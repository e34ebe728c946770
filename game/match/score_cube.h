#pragma once

#include "engine/core/component.h"

namespace game {

// One cube of a side's score display; it moves when the side's score reaches its number.
class ScoreCube : public engine::Component {
public:
    int cubeNumber = 1;

    template <class R> static void Reflect(R& r) { r.Field("cubeNumber", &ScoreCube::cubeNumber); }
};

} // namespace game
