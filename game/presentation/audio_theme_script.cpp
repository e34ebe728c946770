/*
 * Switches music by silencing the list's playing sources before it starts the chosen one.
 */
#include "game/presentation/audio_theme_script.h"

#include <string>

#include "engine/core/log.h"

namespace game {

void AudioThemeScript::changeAudioSceme(int musicIndex) {
    for (engine::AudioSource* source : music) {
        if (source && source->IsPlaying()) {
            source->Stop();
        }
    }
    // This test follows the stopping loop, so a bad index or a null entry leaves the list silent.
    if (musicIndex < 0 || musicIndex >= static_cast<int>(music.size()) || !music[musicIndex]) {
        engine::Log::Warning(Name() + " has no track " + std::to_string(musicIndex));
        return;
    }
    music[musicIndex]->Play();
}

} // namespace game
