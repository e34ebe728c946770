#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// Words a label for the device in hand: fingers on a touch screen, or mouse and keys.
// Sets the Text of its own object at start-up.
class DeviceText : public engine::Component {
public:
    std::string touchText;
    std::string desktopText;

    template <class R> static void Reflect(R& r) {
        r.Field("touchText", &DeviceText::touchText);
        r.Field("desktopText", &DeviceText::desktopText);
    }

private:
    void OnStart() override;
};

} // namespace game
