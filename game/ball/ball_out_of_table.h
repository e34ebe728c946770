#pragma once

#include "engine/core/component.h"

namespace game {

class BallScript;

// Sits on the ball: a live ball that has dropped off the table (squeezed through a wall
// or out over it) is thrown in again, as players put a lost ball back into play.
class BallOutOfTable : public engine::Component {
public:
    // A live ball whose centre falls below this height has left the table.
    float lowestHeight = 0.7f;

    template <class R> static void Reflect(R& r) {
        r.Field("lowestHeight", &BallOutOfTable::lowestHeight);
    }

private:
    void OnFrameUpdate() override;
};

} // namespace game
