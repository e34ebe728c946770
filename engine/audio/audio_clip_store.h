#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// The clips of one scene by name; audio sources name the clip they play.
class AudioClipStore {
public:
    // Replaces any clip of the same name. A sound already playing keeps the clip it
    // started with.
    void Add(const std::string& name, AudioClip clip);
    // nullptr when no clip has the name.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    // Every name that has a clip, in alphabetical order.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

} // namespace engine
