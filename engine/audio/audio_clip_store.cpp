/*
 * Keeps clips in a map sorted by name, as shared pointers, so a replaced clip lives on while
 * anyone holds it.
 */
#include "engine/audio/audio_clip_store.h"

#include <utility>

namespace engine {

void AudioClipStore::Add(const std::string& name, AudioClip clip) {
    clips_[name] = std::make_shared<const AudioClip>(std::move(clip));
}

// The map's transparent comparison takes a string_view without building a string.
std::shared_ptr<const AudioClip> AudioClipStore::Find(std::string_view name) const {
    const auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second;
}

std::vector<std::string> AudioClipStore::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) {
        names.push_back(name);
    }
    return names;
}

} // namespace engine
