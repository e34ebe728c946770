#pragma once

#include "engine/core/component.h"

namespace game {

// Settings for a device shown at an exhibition, applied at start-up.
class ExibitionSettings : public engine::Component {
public:
    bool neverSleep = true;                  // keep the screen from dimming and locking
    bool deactivateMenuButtonOnStart = true; // hide the scene object "ToSubmenu"

    template <class R> static void Reflect(R& r) {
        r.Field("neverSleep", &ExibitionSettings::neverSleep);
        r.Field("deactivateMenuButtonOnStart", &ExibitionSettings::deactivateMenuButtonOnStart);
    }

private:
    void OnStart() override;
};

} // namespace game
