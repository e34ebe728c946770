#pragma once

#include "engine/core/component.h"

namespace game {

class AiRod;

// A zone that sends the opponent's midfield rod back to rest once the ball passes it.
class StopNervousBehaviourOfMiddle : public engine::Component {
public:
    AiRod* middleAiRod = nullptr;

    template <class R> static void Reflect(R& r) {
        r.Field("middleAiRod", &StopNervousBehaviourOfMiddle::middleAiRod);
    }

private:
    void OnTriggerEntry(engine::Collider& other) override;
};

} // namespace game
