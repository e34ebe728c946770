/*
 * Holds sound samples that are either given at construction or produced on first read. The
 * accessors go through Made, which returns the clip itself or runs the stored function and returns
 * its result. Copies of a deferred clip share one Deferred, so they also share the result.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

struct AudioClip::Deferred {
    std::function<AudioClip()> make;
    std::once_flag once;
    std::unique_ptr<AudioClip> made;
    std::atomic<bool> ready{false};
};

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
    // The channel check above must come first, or this could divide by zero.
    if (samples_.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("audio clip of " + std::to_string(samples_.size()) +
                                    " samples does not fill whole frames of " +
                                    std::to_string(channels) + " channels");
    }
}

AudioClip::AudioClip(std::function<AudioClip()> make) : deferred_(std::make_shared<Deferred>()) {
    deferred_->make = std::move(make);
}

bool AudioClip::IsMade() const {
    return !deferred_ || deferred_->ready;
}

const AudioClip& AudioClip::Made() const {
    if (!deferred_) {
        return *this;
    }
    // If make throws, call_once leaves the flag unset, so a later read tries again; make is
    // therefore cleared only after it succeeds.
    std::call_once(deferred_->once, [this] {
        deferred_->made = std::make_unique<AudioClip>(deferred_->make());
        deferred_->make = nullptr;
        deferred_->ready = true;
    });
    // Recurses because the produced clip may itself be deferred.
    return deferred_->made->Made();
}

} // namespace engine
