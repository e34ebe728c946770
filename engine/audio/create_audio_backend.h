#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_backend.h"

namespace engine {

struct Time;

// The backend a run plays through: the silent one when headless; otherwise the named sound
// device (empty: the system's default), or the silent one and a single warning when that
// device cannot be opened. The clock drives the silent backend and must outlive it.
std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless, const Time& clock,
                                                 std::string_view deviceName = {});

} // namespace engine
