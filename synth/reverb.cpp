#include "synth/reverb.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <future>

#include "synth/dsp.h"
#include "synth/synth_launch.h"

namespace sounds {

namespace {

// Mutually prime lengths in frames at 44.1 kHz, so the echoes do not pile up. The right
// channel's combs are a little longer, so the two sides ring differently and sound wide.
constexpr std::array<std::size_t, 4> kCombs = {1116, 1277, 1422, 1557};
constexpr std::size_t kStereoSpread = 23;
constexpr std::array<std::size_t, 3> kAllpasses = {556, 441, 341};
constexpr float kAllpassGain = 0.5f;
constexpr double kTailDb = 80.0; // how far a warm-up lets the old tail fall
constexpr double kLowCutHz = 150.0;

// Smears the sound in time without colouring it: every frequency passes at unit gain.
class Allpass {
public:
    explicit Allpass(std::size_t length) : line_(length, 0.0f) {}

    float operator()(float in) {
        const float delayed = line_[at_];
        const float fed = in + delayed * kAllpassGain;
        line_[at_] = fed;
        at_ = at_ + 1 == line_.size() ? 0 : at_ + 1;
        return delayed - fed * kAllpassGain;
    }

private:
    std::vector<float> line_;
    std::size_t at_ = 0;
};

// One channel's delay lines, each feeding back through a gentle low-pass. They run side by
// side so their feedback chains overlap in time.
class Combs {
public:
    static constexpr std::size_t kCount = kCombs.size();

    Combs(std::size_t spread, float feedback, float damping)
        : feedback_(feedback), damping_(damping) {
        for (std::size_t c = 0; c < kCount; ++c) {
            lines_[c].assign(kCombs[c] + spread, 0.0f);
        }
    }

    // Adds `gain` times the mean of the lines to `out`, unless it is null.
    void Run(const float* in, float* out, std::size_t count, float gain) {
        // Local copies, so the compiler knows the lines' writes leave them alone.
        std::array<float*, kCount> line;
        std::array<std::size_t, kCount> size;
        std::array<std::size_t, kCount> at = at_;
        std::array<float, kCount> lowPassed = lowPassed_;
        for (std::size_t c = 0; c < kCount; ++c) {
            line[c] = lines_[c].data();
            size[c] = lines_[c].size();
        }
        const float keep = damping_;
        const float pass = 1.0f - damping_;
        const float scale = gain / static_cast<float>(kCount);
        for (std::size_t i = 0; i < count; ++i) {
            float sum = 0.0f;
            for (std::size_t c = 0; c < kCount; ++c) {
                const float delayed = line[c][at[c]];
                lowPassed[c] = delayed * pass + lowPassed[c] * keep;
                line[c][at[c]] = in[i] + lowPassed[c] * feedback_;
                at[c] = at[c] + 1 == size[c] ? 0 : at[c] + 1;
                sum += delayed;
            }
            if (out) {
                out[i] += sum * scale;
            }
        }
        at_ = at;
        lowPassed_ = lowPassed;
    }

private:
    std::array<std::vector<float>, kCount> lines_;
    std::array<std::size_t, kCount> at_{};
    std::array<float, kCount> lowPassed_{};
    float feedback_;
    float damping_;
};

// Frames a line of `length` with `feedback` takes to let its memory fall by kTailDb.
std::size_t SettleFrames(std::size_t length, float feedback) {
    return static_cast<std::size_t>(kTailDb / (-20.0 * std::log10(feedback)) *
                                    static_cast<double>(length)) +
           length;
}

} // namespace

Reverb::Reverb(float size, float damping)
    : feedback_(0.7f + 0.25f * size), damping_(0.2f + 0.6f * damping) {}

void Reverb::AddLoop(std::vector<float> heard, std::vector<float>& stereo) const {
    const std::size_t size = heard.size();
    if (size == 0) {
        return;
    }
    // Bass would make every comb ring at once and boom; the room hears it thinned out and
    // smeared, so that echoes come thick from the start.
    Biquad lowCut = Biquad::HighPass(kLowCutHz);
    FilterLoop(heard, lowCut, 0.1);
    for (const std::size_t length : kAllpasses) {
        Allpass allpass(length);
        FilterLoop(heard, allpass,
                   static_cast<double>(SettleFrames(length, kAllpassGain)) / kSampleRate);
    }

    // The combs' echoes add up to 1 / (1 - feedback^2) of the energy they are given; the
    // mean of several uncorrelated ones to a share of that. Scaled back to the energy put in.
    const auto gain = static_cast<float>(
        std::sqrt(static_cast<double>(kCombs.size()) * (1.0 - feedback_ * feedback_)));
    const auto channel = [&](std::size_t spread) {
        // Run through the loop's end to fill the combs, then over the loop for real.
        Combs combs(spread, feedback_, damping_);
        const std::size_t warmUp = SettleFrames(kCombs.back() + spread, feedback_);
        std::size_t start = (size - warmUp % size) % size;
        for (std::size_t left = warmUp; left > 0;) {
            const std::size_t run = std::min(left, size - start);
            combs.Run(heard.data() + start, nullptr, run, 0.0f);
            left -= run;
            start = 0;
        }
        std::vector<float> wet(size, 0.0f);
        combs.Run(heard.data(), wet.data(), size, gain);
        return wet;
    };
    // The channels are independent: the right one is made on a thread of its own.
    auto right = std::async(kSynthLaunch, channel, kStereoSpread);
    const std::vector<float> left = channel(0);
    for (std::size_t i = 0; i < size; ++i) {
        stereo[2 * i] += left[i];
    }
    const std::vector<float> rightWet = right.get();
    for (std::size_t i = 0; i < size; ++i) {
        stereo[2 * i + 1] += rightWet[i];
    }
}

} // namespace sounds
