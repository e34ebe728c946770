/*
 * Picks the sound output for a run and falls back to the silent backend, so the caller gets a
 * backend even when no device opens.
 */
#include "engine/audio/create_audio_backend.h"

#include <string>

#include "engine/audio/openal_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless, const Time& clock,
                                                 std::string_view deviceName) {
    // Headless runs return before any device is tried, and without a warning.
    if (headless) {
        return std::make_unique<SilentAudioBackend>(clock);
    }
    if (auto device = OpenAlBackend::OpenDevice(deviceName)) {
        return device;
    }
    const std::string problem =
        deviceName.empty() ? std::string("No sound device could be opened")
                           : "Sound device \"" + std::string(deviceName) + "\" could not be opened";
    Log::Warning(problem + "; playing without sound");
    return std::make_unique<SilentAudioBackend>(clock);
}

} // namespace engine
