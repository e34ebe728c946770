#pragma once

namespace game {

// One pulse step of a label's font size between min and max at rate units per second:
// a swelling size that passes max turns to shrinking and already shrinks in the same
// step; a shrinking size that falls below min turns to swelling.
template <class Behaviour>
void PulseStep(float& size, Behaviour& behaviour, float rate, float deltaTime, float minSize,
               float maxSize) {
    if (behaviour == Behaviour::SWELL) {
        size += deltaTime * rate;
        if (size > maxSize) {
            behaviour = Behaviour::SHRINK;
        }
    }
    if (behaviour == Behaviour::SHRINK) {
        size -= deltaTime * rate;
        if (size < minSize) {
            behaviour = Behaviour::SWELL;
        }
    }
}

} // namespace game
