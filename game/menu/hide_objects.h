#pragma once

#include <vector>

#include "engine/core/component.h"

namespace game {

// Lets a menu button hide the menu's controls when it starts a game.
class HideObjects : public engine::Component {
public:
    std::vector<engine::SceneObject*> objects;

    // Deactivates every listed object; empty entries are skipped.
    void Hide();

    template <class R> static void Reflect(R& r) {
        r.Field("objects", &HideObjects::objects);
        r.Operation("Hide", &HideObjects::Hide);
    }
};

} // namespace game
