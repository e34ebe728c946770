// Writes every game sound into a folder as 16-bit WAV files, to listen to them:
//     write_game_sounds FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "synth/game_sounds.h"

namespace {

// Writes the low byte first whatever the machine's own order, as WAV wants: 0x1234 in two bytes
// goes out as 34 12.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

bool WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    const auto channels = static_cast<std::uint32_t>(clip.Channels());
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    const auto dataBytes = static_cast<std::uint32_t>(clip.Samples().size() * 2);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's head, then the samples.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2); // integer samples
    Put(out, channels, 2);
    Put(out, rate, 4);
    // Bytes per second, then bytes per frame: stereo at 44100 Hz gives 176400 and 4.
    Put(out, rate * channels * 2, 4);
    Put(out, channels * 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (const float sample : clip.Samples()) {
        // Clamped before scaling, since 1.2 would become 39320, more than 16 bits hold.
        const auto pcm =
            static_cast<std::int16_t>(std::lrint(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        Put(out, static_cast<std::uint16_t>(pcm), 2);
    }
    // A failed open stays in the stream's state, so it shows here without a check of its own.
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_game_sounds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // With `error` passed, a failure is reported there instead of thrown; a folder that already
    // exists is no failure.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "cannot create " << folder.string() << ": " << error.message() << "\n";
        return 1;
    }
    for (const sounds::GameSound& sound : sounds::SynthesizeGameSounds()) {
        const std::filesystem::path path = folder / (sound.name + ".wav");
        if (!WriteWav(path, sound.clip)) {
            std::cerr << "cannot write " << path.string() << "\n";
            return 1;
        }
        std::cout << path.string() << " (" << sound.clip.Length() << " s)\n";
    }
    return 0;
}
