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

// One frame of a result text's font size, returned: it grows while appearing until it
// passes max, then pulses; while disappearing it shrinks to 0. A text whose disappearing
// stops its other phases clears them every such frame.
template <class Behaviour>
float ResultTextStep(float size, bool& appear, bool& pulsate, bool& disappear, Behaviour& behaviour,
                     float rate, float deltaTime, float minSize, float maxSize,
                     bool disappearingStopsTheRest) {
    if (appear) {
        size += deltaTime * rate;
        if (size > maxSize) {
            appear = false;
            pulsate = true;
            behaviour = Behaviour::SHRINK;
        }
    }
    if (pulsate) {
        PulseStep(size, behaviour, rate, deltaTime, minSize, maxSize);
    }
    if (disappear) {
        if (disappearingStopsTheRest) {
            appear = false;
            pulsate = false;
        }
        if (size > 0.0f) {
            size -= deltaTime * rate;
        } else {
            disappear = false;
            size = 0.0f;
        }
    }
    return size;
}

} // namespace game
