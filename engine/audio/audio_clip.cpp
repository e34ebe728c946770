#include "engine/audio/audio_clip.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::vector<float> samples, int sampleRate, int channels)
    : samples_(std::move(samples)), sampleRate_(sampleRate), channels_(channels) {
    if (sampleRate < 1) {
        throw std::invalid_argument("audio clip sample rate must be positive, not " +
                                    std::to_string(sampleRate));
    }
    if (channels < 1) {
        throw std::invalid_argument("audio clip channel count must be positive, not " +
                                    std::to_string(channels));
    }
    if (samples_.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("audio clip of " + std::to_string(samples_.size()) +
                                    " samples does not fill whole frames of " +
                                    std::to_string(channels) + " channels");
    }
}

} // namespace engine
