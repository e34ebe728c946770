/*
 * Times the making of the game's sounds, first the whole set going into a store and then seven
 * clips one by one. The single clips share one template that takes the clip's maker as its
 * argument.
 */
#include <benchmark/benchmark.h>

#include "engine/audio/audio_clip_store.h"
#include "synth/clips.h"
#include "synth/game_sounds.h"

namespace {

// What start-up spends on sound: every clip of the game made and stored.
void BM_RegisterGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        // A new store for each pass, so no pass finds the clips of the one before.
        engine::AudioClipStore store;
        sounds::RegisterGameSounds(store);
        benchmark::DoNotOptimize(store.Find(sounds::kMusicArtsy));
    }
}
BENCHMARK(BM_RegisterGameSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

// Make is fixed at compile time, so each clip is a benchmark of its own and needs a Name to read
// well in the report.
template <engine::AudioClip (*Make)()> void BM_Clip(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Make());
    }
}
BENCHMARK(BM_Clip<sounds::KickSound>)->Name("Kick")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<sounds::RollingSound>)->Name("Rolling")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<sounds::ThrowInSound>)->Name("ThrowIn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<sounds::WedgeKnockSound>)->Name("WedgeKnock")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<sounds::StartLevelMusic>)->Name("MusicStartLevel")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<sounds::EgyptMusic>)->Name("MusicEgypt")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clip<sounds::ArtsyMusic>)->Name("MusicArtsy")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
