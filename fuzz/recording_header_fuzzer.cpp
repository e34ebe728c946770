// Reads a recording's header and trailer.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/recording_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::RecordingHeader header = engine::ParseRecordingHeader(text, "fuzz.txt");
    // Only a header that parsed is checked for completeness, against the size of the whole input;
    // the check's result does not matter to the run.
    if (header.Ok()) {
        engine::CheckRecordingComplete(header, size, "fuzz.txt");
    }
    return 0;
}
