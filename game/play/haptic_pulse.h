#pragma once

namespace engine {
class Scene;
} // namespace engine

namespace game {

// The moments a player feels in the hand, each a pulse of its own length.
enum class HapticMoment { Catch, Kick, Goal };

// Buzzes the device once for the moment; nothing where it cannot vibrate.
void PulseFor(engine::Scene& scene, HapticMoment moment);

} // namespace game
