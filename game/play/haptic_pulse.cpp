#include "game/play/haptic_pulse.h"

#include "engine/core/device_services.h"
#include "engine/core/scene.h"

namespace game {

namespace {

// Short enough not to blur into each other in a quick catch and shot; a goal is felt
// as more. Phones' motors spin up in about 10 ms, so shorter pulses go unfelt.
int PulseMilliseconds(HapticMoment moment) {
    switch (moment) {
    case HapticMoment::Catch:
        return 15;
    case HapticMoment::Kick:
        return 25;
    case HapticMoment::Goal:
        return 80;
    }
    return 0;
}

} // namespace

void PulseFor(engine::Scene& scene, HapticMoment moment) {
    scene.System<engine::DeviceServices>().Vibrate(PulseMilliseconds(moment));
}

} // namespace game
