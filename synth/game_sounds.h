#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {
class AudioClipStore;
}

namespace sounds {

// The names the game's clips are stored under; scene files name clips by these.
inline constexpr const char* kKick = "kick";
inline constexpr const char* kBallRolling = "ballRolling";
inline constexpr const char* kThrowIn = "throwIn";
inline constexpr const char* kWedgeKnock = "wedgeKnock";
// Impacts with variants: stored as the name followed by 1, 2 or 3.
inline constexpr const char* kSideWall = "sideWall";
inline constexpr const char* kEndWall = "endWall";
inline constexpr const char* kFigureTap = "figureTap";
inline constexpr const char* kFigureCatch = "figureCatch";
inline constexpr const char* kGoalNet = "goalNet";
inline constexpr const char* kMusicStartLevel = "musicStartLevel";
inline constexpr const char* kMusicEgypt = "musicEgypt";
inline constexpr const char* kMusicArtsy = "musicArtsy";

struct GameSound {
    std::string name;
    bool loops; // made to play on a looping source, without a seam
    engine::AudioClip clip;
};

// Every sound of the game, made by code, the same samples on every run.
std::vector<GameSound> SynthesizeGameSounds();

// Stores every sound of the game under its name, replacing clips of those names. Each is
// made when it is first played (or read), so a run that plays nothing makes nothing.
void RegisterGameSounds(engine::AudioClipStore& store);

} // namespace sounds
