#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Picks the share of the screen's width and height the scene is drawn at from how long
// pictures take to come: a device too slow for its screen draws fewer pixels, stretched
// to the screen, rather than falling behind the game's clock.
//
// Pictures are judged in windows of at least half a second and three pictures, by their
// median, so a single stall moves nothing. A slow window (median above 40 ms, under 25
// pictures a second) drops the scale at once, as far as the pixels' share of the time
// suggests; quick windows (median under 22 ms) one after another for a while raise it a
// step. The gap between the two bounds is wider than a step's cost, so a steady device
// settles; a rise that turns out slow goes back a step and waits twice as long (up to
// half a minute) before the next.
class RenderScale {
public:
    // The scales offered, largest first.
    static const std::vector<float>& Steps();

    // A picture was shown at nowMilliseconds (real time, growing).
    void OnPicture(double nowMilliseconds);
    // Pictures stop for a while (the page hidden, the screen lost): the time until the
    // next one is no picture's time.
    void Pause();
    float Value() const { return Steps()[step_]; }

private:
    // The pictures after a change or a pause still carry what came before: shaders and
    // buffers made anew, frames queued at the old size.
    static constexpr int kSettlePictures = 2;
    static constexpr double kFirstRiseWaitMilliseconds = 2000.0;

    void Judge();
    void ChangeTo(std::size_t step);

    std::size_t step_ = 0;
    double last_ = -1.0;             // when the last picture came; below 0: none since a pause
    int toSettle_ = kSettlePictures; // pictures still to pass over
    std::vector<double> window_;     // picture times of the window being filled
    double windowTime_ = 0.0;        // their sum
    double quickTime_ = 0.0;         // the quick windows' time in a row
    double riseWait_ = kFirstRiseWaitMilliseconds; // quick time wanted before a rise
    bool justRose_ = false;                        // no window has been judged since the last rise
};

} // namespace engine
