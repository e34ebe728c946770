/*
 * Plays the current level's track and keeps the player's choice of silence in a static flag that
 * outlives each instance.
 */
#include "game/presentation/music_switch.h"

#include "engine/audio/audio_source.h"

namespace game {

bool MusicSwitch::isMusicSwitchedOff = false;

void MusicSwitch::OnStart() {
    // A switch configured with music_on false stays silent too, but leaves the shared flag alone.
    music_on = music_on && !isMusicSwitchedOff;
    if (music_on && currentLevelIndex >= 0 &&
        currentLevelIndex < static_cast<int>(musicSource.size()) &&
        musicSource[currentLevelIndex]) {
        musicSource[currentLevelIndex]->Play();
    }
}

void MusicSwitch::ToggleMusic() {
    if (!music_on) {
        music_on = true;
        isMusicSwitchedOff = false;
        if (currentLevelIndex >= 0 && currentLevelIndex < static_cast<int>(musicSource.size()) &&
            musicSource[currentLevelIndex]) {
            musicSource[currentLevelIndex]->Play();
        }
        return;
    }
    for (engine::AudioSource* source : musicSource) {
        if (source) {
            source->Stop();
        }
    }
    music_on = false;
    isMusicSwitchedOff = true;
}

// Only the index changes; a playing track runs on until music is toggled.
void MusicSwitch::UpdateLevelNumberForAudio(int levelNumber) {
    currentLevelIndex = levelNumber;
}

} // namespace game
