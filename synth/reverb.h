#pragma once

#include <vector>

namespace sounds {

// A room for the music: allpasses that smear what it hears, into parallel damped combs for
// each channel, the right channel's a little longer so the tail spreads wide.
class Reverb {
public:
    // size: 0..1, longer tails as it grows; damping: 0..1, darker tails as it grows.
    Reverb(float size, float damping);

    // Adds the room's answer to a mono loop into a stereo one (interleaved left, right, of
    // as many frames), as if the loop had been playing for a while: the tail of its end
    // rings on into its start.
    void AddLoop(std::vector<float> mono, std::vector<float>& stereo) const;

private:
    float feedback_;
    float damping_;
};

} // namespace sounds
