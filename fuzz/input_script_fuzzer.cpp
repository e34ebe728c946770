// Parses an input script and plays it for two seconds of frames.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/input_script.h"
#include "engine/input/scripted_input_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::InputScript script = engine::ParseInputScript(text, "fuzz.txt");
    if (!script.Ok()) {
        return 0;
    }
    // The events are moved out, so the script must not be read after this.
    engine::ScriptedInputSource source(std::move(script.events));
    for (int frame = 1; frame <= 120; ++frame) {
        // Time is computed from the frame number, running from 1/60 to 2 seconds without adding up
        // rounding errors.
        source.Poll(frame / 60.0, 1.0f / 60.0f);
    }
    return 0;
}
