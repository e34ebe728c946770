#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace game {

// A plain track selector for the scene's controls.
class AudioThemeScript : public engine::Component {
public:
    std::vector<engine::AudioSource*> music;

    // Stops the tracks that play, then plays music[musicIndex] from its beginning; an
    // index outside the list is logged and plays nothing.
    void changeAudioSceme(int musicIndex);

    template <class R> static void Reflect(R& r) {
        r.Field("music", &AudioThemeScript::music);
        r.Operation("changeAudioSceme", &AudioThemeScript::changeAudioSceme);
    }
};

} // namespace game
