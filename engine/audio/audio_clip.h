#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A sound in memory: interleaved samples in -1..1, one per channel in each frame.
class AudioClip {
public:
    // Throws std::invalid_argument unless sampleRate (frames per second) and channels are
    // positive and the samples fill whole frames.
    AudioClip(std::vector<float> samples, int sampleRate, int channels = 1);

    const std::vector<float>& Samples() const { return samples_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Playing time at pitch 1, seconds.
    double Length() const { return static_cast<double>(FrameCount()) / sampleRate_; }

private:
    std::vector<float> samples_;
    int sampleRate_;
    int channels_;
};

} // namespace engine
