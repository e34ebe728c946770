/*
 * Drives all clip making from one table that pairs a name and a loop flag with a function that
 * makes the clip. SynthesizeGameSounds runs every function and returns finished clips, while
 * RegisterGameSounds gives the store clips that hold only the function. A sound added to the table
 * therefore reaches both.
 */
#include "synth/game_sounds.h"

#include <future>

#include "engine/audio/audio_clip_store.h"
#include "synth/clips.h"
#include "synth/synth_launch.h"

namespace sounds {

namespace {

struct Recipe {
    const char* name;
    bool loops;
    engine::AudioClip (*make)();
};

// The stored names count variants from 1 and the functions from 0, so "sideWall1" is
// SideWallSound(0). The lambdas capture nothing, which lets them convert to the plain function
// pointer in Recipe.
constexpr Recipe kRecipes[] = {
    {kKick, false, KickSound},
    {kBallRolling, true, RollingSound},
    {kThrowIn, false, ThrowInSound},
    {kWedgeKnock, false, WedgeKnockSound},
    {"sideWall1", false,
     [] {
         return SideWallSound(0);
     }},
    {"sideWall2", false,
     [] {
         return SideWallSound(1);
     }},
    {"sideWall3", false,
     [] {
         return SideWallSound(2);
     }},
    {"endWall1", false,
     [] {
         return EndWallSound(0);
     }},
    {"endWall2", false,
     [] {
         return EndWallSound(1);
     }},
    {"endWall3", false,
     [] {
         return EndWallSound(2);
     }},
    {"figureTap1", false,
     [] {
         return FigureTapSound(0);
     }},
    {"figureTap2", false,
     [] {
         return FigureTapSound(1);
     }},
    {"figureTap3", false,
     [] {
         return FigureTapSound(2);
     }},
    {kFigureCatch, false, FigureCatchSound},
    {kGoalNet, false, GoalNetSound},
    {kMusicStartLevel, true, StartLevelMusic},
    {kMusicEgypt, true, EgyptMusic},
    {kMusicArtsy, true, ArtsyMusic},
};

} // namespace

std::vector<GameSound> SynthesizeGameSounds() {
    // Each clip on its own thread: start-up waits only for the longest one.
    std::vector<std::future<engine::AudioClip>> made;
    for (const Recipe& recipe : kRecipes) {
        made.push_back(std::async(kSynthLaunch, recipe.make));
    }
    std::vector<GameSound> sounds;
    for (std::size_t i = 0; i < made.size(); ++i) {
        // Results are collected by index, so they keep the table's order whichever finishes first.
        // get() waits for its clip and rethrows anything its recipe threw.
        sounds.push_back({kRecipes[i].name, kRecipes[i].loops, made[i].get()});
    }
    return sounds;
}

void RegisterGameSounds(engine::AudioClipStore& store) {
    for (const Recipe& recipe : kRecipes) {
        store.Add(recipe.name, engine::AudioClip(recipe.make));
    }
}

} // namespace sounds
