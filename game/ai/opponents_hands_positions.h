#pragma once

#include <vector>

#include "engine/core/component.h"

namespace game {

class AiRod;

// Keeps the ball and the opponent rods' AI components at hand.
class opponentsHandsPositions : public engine::Component {
public:
    // Finds the ball and the AiRod of every opponent rod. False, with an error naming the
    // look-up, when one fails.
    bool Initialize();

    template <class R> static void Reflect(R& r) {
        r.State("ball", &opponentsHandsPositions::ball_);
        r.State("aiRods", &opponentsHandsPositions::aiRods_);
    }

private:
    engine::SceneObject* ball_ = nullptr;
    std::vector<AiRod*> aiRods_;
};

} // namespace game
