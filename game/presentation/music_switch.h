#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace game {

// The menu's music button: keeps whether music is wanted and which level's track is
// the one to play, and plays it when the table is built.
class MusicSwitch : public engine::Component {
public:
    // The player switched the music off: it stays off on every table built after.
    static bool isMusicSwitchedOff;

    // One track per level index.
    std::vector<engine::AudioSource*> musicSource;
    bool music_on = true;
    int currentLevelIndex = 0;

    // Off: plays the current level's track from its beginning. On: stops every track.
    void ToggleMusic();
    void UpdateLevelNumberForAudio(int levelNumber);

    template <class R> static void Reflect(R& r) {
        r.Field("musicSource", &MusicSwitch::musicSource);
        r.Field("music_on", &MusicSwitch::music_on);
        r.Field("currentLevelIndex", &MusicSwitch::currentLevelIndex);
        r.Operation("ToggleMusic", &MusicSwitch::ToggleMusic);
        r.Operation("UpdateLevelNumberForAudio", &MusicSwitch::UpdateLevelNumberForAudio);
    }

private:
    // Starts the current level's track unless the player switched music off.
    void OnStart() override;
};

} // namespace game
