#pragma once

#include "engine/core/component.h"

namespace game {

// Hides its own object at start-up, so the scene can keep it visible while edited.
class DeactivateOnStart : public engine::Component {
public:
    bool deactivateOnStart = true;

    template <class R> static void Reflect(R& r) {
        r.Field("deactivateOnStart", &DeactivateOnStart::deactivateOnStart);
    }

private:
    void OnStart() override;
};

} // namespace game
