#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/output_file.h"
#include "engine/input/input_source.h"
#include "engine/input/recording_header.h"

namespace engine {

// Passes another source's frames through unchanged and writes them to an input
// script that, played by ScriptedInputSource at the same frame times, gives the
// same frames again. The script starts with the session's seed, scene, build and
// screen size (see ReadRecordingHeader).
//
// Cancelled touches are written as lifted: scripts know no cancel. Keys whose names
// are not one word (or hold "#") are left out, with a warning. The screen size is
// the first frame's; a later change is warned about once. Finish ends the script with
// the number of events and frames written and the events' checksum, so a replay can
// tell a recording cut short or edited. A recording stops, with an error, before it
// grows past what a replay reads (kMaxScriptBytes): it then holds the frames before.
class RecordingInputSource : public InputSource {
public:
    // Writes beside path, which Finish replaces. source must outlive this. When the file
    // cannot be written, that is logged once as an error and play goes on unrecorded.
    RecordingInputSource(InputSource& source, const std::filesystem::path& path,
                         const RecordedSession& session);

    InputFrame Poll(double frameTime, float deltaTime) override;

    // Writes the last line and closes the file; false when any write failed.
    bool Finish();
    // False once writing has failed.
    bool Ok() const { return !failed_; }

private:
    std::string Describe(const InputFrame& frame, double frameTime);
    void WarnOnce(const std::string& text);
    void Write(const std::string& text);

    InputSource& source_;
    std::filesystem::path path_;
    OutputFile output_; // in place once finished
    std::ofstream file_;
    bool failed_ = false;
    bool full_ = false;
    std::size_t bytes_ = 0;
    std::size_t eventCount_ = 0;
    long frames_ = 0;
    std::uint64_t checksum_ = kChecksumStart;
    bool firstFrame_ = true;
    glm::vec2 screenSize_{0.0f};
    glm::vec3 acceleration_{0.0f, 0.0f, -1.0f}; // as a replay starts
    std::vector<std::string> warned_;
};

} // namespace engine
