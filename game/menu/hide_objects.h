#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/ui/button.h"

namespace game {

// Lets a menu button hide the menu's controls when it starts a game, once their leave
// animations have played, and show them again. A hidden control is put back as it was
// when the scene started (place, size, turn, clickable, tints), so it comes back there.
class HideObjects : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    std::vector<engine::SceneObject*> objects;
    float delay = 0.0f; // seconds between Hide and the controls' going

    // Deactivates every listed object after delay seconds; their buttons take no clicks
    // from now on. Empty entries are skipped.
    void Hide();
    // Activates every listed object at once.
    void Show();
    // A hide still waiting for its delay happens now.
    void FinishPendingHide();

    template <class R> static void Reflect(R& r) {
        r.Field("objects", &HideObjects::objects);
        r.Field("delay", &HideObjects::delay);
        r.Operation("Hide", &HideObjects::Hide);
        r.Operation("Show", &HideObjects::Show);
    }

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        bool interactable = true;
        engine::ColorBlock colors;
    };

    void OnStart() override;
    engine::Sequence HideLater();
    void HideNow();

    std::vector<Pose> poses_; // one per object, as at start-up
};

} // namespace game
