#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A sound in memory: interleaved samples in -1..1, one per channel in each frame.
class AudioClip {
public:
    // Throws std::invalid_argument unless sampleRate (frames per second) and channels are
    // positive and the samples fill whole frames.
    AudioClip(std::vector<float> samples, int sampleRate, int channels = 1);
    // A clip that make() produces when anything of it is first read, once, from any
    // thread; until then it costs nothing. What make() throws reaches that reader.
    explicit AudioClip(std::function<AudioClip()> make);

    const std::vector<float>& Samples() const { return Made().samples_; }
    int SampleRate() const { return Made().sampleRate_; }
    int Channels() const { return Made().channels_; }
    std::size_t FrameCount() const {
        return Samples().size() / static_cast<std::size_t>(Channels());
    }
    // Playing time at pitch 1, seconds.
    double Length() const { return static_cast<double>(FrameCount()) / SampleRate(); }
    // False while a deferred clip has not been made yet.
    bool IsMade() const;

private:
    struct Deferred;

    const AudioClip& Made() const;

    std::vector<float> samples_;
    int sampleRate_ = 1;
    int channels_ = 1;
    std::shared_ptr<Deferred> deferred_;
};

} // namespace engine
