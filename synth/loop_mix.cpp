#include "synth/loop_mix.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <map>
#include <numbers>
#include <utility>

#include "synth/reverb.h"
#include "synth/synth_launch.h"

namespace sounds {

namespace {

constexpr double kNoteFadeSeconds = 0.003;

// The part's notes, each wrapped around the loop's end. A note of the same key and length
// sounds the same each time (as a sampled instrument would), so one that comes again is
// made once and kept until its last time.
std::vector<float> RenderPart(const Part& part, std::uint32_t seed, double secondsPerBeat,
                              std::size_t frames) {
    using Kind = std::pair<int, std::size_t>; // key, frames held
    const auto kindOf = [&](const Note& note) {
        return Kind{note.key, Frames(note.beats * secondsPerBeat)};
    };
    std::map<Kind, int> left;
    for (const Note& played : part.notes) {
        ++left[kindOf(played)];
    }
    std::map<Kind, std::vector<float>> kept;
    std::vector<float> once;
    std::vector<float> loop(frames, 0.0f);
    for (const Note& played : part.notes) {
        const Kind kind = kindOf(played);
        const bool again = left[kind] > 1;
        std::vector<float>& note = again ? kept[kind] : once;
        if (!again || note.empty()) {
            const double hold = static_cast<double>(kind.second) / kSampleRate;
            note.assign(Frames(hold + part.instrument.Tail()), 0.0f);
            note.resize(part.instrument.Render(note, KeyFrequency(played.key), hold,
                                               seed + static_cast<std::uint32_t>(played.key)));
            FadeOutEnd(note, kNoteFadeSeconds);
        }
        std::size_t at = Frames(played.beat * secondsPerBeat) % frames;
        for (const float sample : note) {
            loop[at] += played.velocity * sample;
            at = at + 1 == frames ? 0 : at + 1;
        }
        if (--left[kind] == 0) {
            kept.erase(kind);
        }
    }
    return loop;
}

// Adds `level` times the mono loop, `delay` frames late (wrapped), panned.
void AddPanned(const std::vector<float>& loop, std::size_t delay, float level, float pan,
               float reverb, std::vector<float>& dry, std::vector<float>& send) {
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    const auto left = static_cast<float>(std::cos(angle)) * level;
    const auto right = static_cast<float>(std::sin(angle)) * level;
    const float toRoom = reverb * level;
    const std::size_t frames = loop.size();
    std::size_t at = delay % frames;
    for (const float sample : loop) {
        dry[2 * at] += left * sample;
        dry[2 * at + 1] += right * sample;
        send[at] += toRoom * sample;
        at = at + 1 == frames ? 0 : at + 1;
    }
}

} // namespace

engine::AudioClip MixLoop(const LoopSettings& settings, std::span<const Part> parts) {
    const double secondsPerBeat = 60.0 / settings.bpm;
    const std::size_t frames = Frames(settings.beats * secondsPerBeat);
    std::vector<float> dry(frames * 2, 0.0f);
    std::vector<float> send(frames, 0.0f); // the room hears one mix of every part

    // The parts are independent until they are mixed, so each is played on a thread.
    std::vector<std::future<std::vector<float>>> played;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        played.push_back(std::async(kSynthLaunch, RenderPart, std::cref(parts[p]),
                                    static_cast<std::uint32_t>(p * 100003), secondsPerBeat,
                                    frames));
    }
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const Part& part = parts[p];
        const std::vector<float> loop = played[p].get();
        AddPanned(loop, 0, part.gain, part.pan, part.reverb, dry, send);
        float level = part.gain;
        for (int repeat = 1; repeat <= part.echo.count; ++repeat) {
            level *= part.echo.feedback;
            const std::size_t delay = Frames(repeat * part.echo.delayBeats * secondsPerBeat);
            AddPanned(loop, delay, level, part.echo.pan, part.reverb, dry, send);
        }
    }

    Reverb(settings.roomSize, settings.roomDamping).AddLoop(std::move(send), dry);
    SubtractMean(dry, 2);
    NormalizeRms(dry, dry.size(), kLoudness);
    return engine::AudioClip(std::move(dry), kSampleRate, 2);
}

} // namespace sounds
