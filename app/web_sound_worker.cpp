// The browser build's sound worker: the game's synthesizer alone, run in a Web Worker so
// that making a tune never holds up the page's main thread. Its script
// (web/sound_worker_glue.js) asks for the clips in turn and hands each one's samples to
// the page.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>

#include "engine/audio/audio_clip_store.h"
#include "synth/game_sounds.h"

namespace {

// The start screen's tune first, then the effects; every other clip after them.
constexpr const char* kFirstNeeded[] = {sounds::kMusicStartLevel, sounds::kKick,
                                        sounds::kBallRolling, sounds::kThrowIn,
                                        sounds::kWedgeKnock};

engine::AudioClipStore& Store() {
    static engine::AudioClipStore store = [] {
        engine::AudioClipStore made;
        sounds::RegisterGameSounds(made);
        return made;
    }();
    return store;
}

const std::vector<std::string>& Order() {
    static const std::vector<std::string> order = [] {
        std::vector<std::string> names;
        for (const char* name : kFirstNeeded) {
            if (Store().Find(name)) {
                names.push_back(name);
            }
        }
        for (const std::string& name : Store().Names()) {
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
        return names;
    }();
    return order;
}

} // namespace

extern "C" {

// The names of every clip in the order to make them, one a line; valid while the
// module lives.
EMSCRIPTEN_KEEPALIVE const char* tf_clip_order() {
    static const std::string text = [] {
        std::string lines;
        for (const std::string& name : Order()) {
            lines += name + "\n";
        }
        return lines;
    }();
    return text.c_str();
}

// Makes the clip at that place in the order: its sample count, sample rate and channel
// count, then the address of its samples (valid while the module lives); all zero past
// the end of the order.
EMSCRIPTEN_KEEPALIVE const int* tf_make_clip(int place) {
    static int made[4];
    const bool known = place >= 0 && static_cast<std::size_t>(place) < Order().size();
    const auto clip = known ? Store().Find(Order()[static_cast<std::size_t>(place)]) : nullptr;
    made[0] = clip ? static_cast<int>(clip->Samples().size()) : 0;
    made[1] = clip ? clip->SampleRate() : 0;
    made[2] = clip ? clip->Channels() : 0;
    made[3] = clip ? static_cast<int>(reinterpret_cast<std::uintptr_t>(clip->Samples().data())) : 0;
    return made;
}

} // extern "C"
