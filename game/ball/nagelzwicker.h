#pragma once

#include "engine/core/component.h"

namespace game {

// Turns its object by one degree about its own y axis every frame.
class Nagelzwicker : public engine::Component {
public:
    template <class R> static void Reflect(R&) {}

private:
    void OnFrameUpdate() override;
};

} // namespace game
