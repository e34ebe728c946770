/*
 * Sits between a game and its input source: each polled frame goes back to the caller unchanged
 * while its script lines are appended to a file. The constructor writes the session lines, Poll
 * writes what Describe makes of a frame, and Finish adds the closing line and commits the file. A
 * failed write or a full script ends the recording, but not play.
 */
#include "engine/input/recording_input_source.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/exact_number.h"
#include "engine/input/recording_header.h"
#include "engine/input/script_file.h"

namespace engine {

namespace {

// A script splits lines at blanks and cuts them at "#".
bool IsScriptWord(const std::string& text) {
    return !text.empty() && text.find_first_of(" \t\r\n\v\f#") == std::string::npos;
}

std::string Position(glm::vec2 position) {
    return ExactNumber(position.x) + " " + ExactNumber(position.y);
}

} // namespace

// output_ is declared before file_, so its WritePath is ready when file_ opens. A failed open
// shows up in this first Write.
RecordingInputSource::RecordingInputSource(InputSource& source, const std::filesystem::path& path,
                                           const RecordedSession& session)
    : source_(source), path_(path), output_(path),
      file_(output_.WritePath(), std::ios::binary | std::ios::trunc) {
    Write(SessionLines(session));
}

InputFrame RecordingInputSource::Poll(double frameTime, float deltaTime) {
    // Polled before the flags are looked at, so input goes on after recording has stopped.
    InputFrame frame = source_.Poll(frameTime, deltaTime);
    if (failed_ || full_) {
        return frame;
    }
    const std::size_t eventsBefore = eventCount_;
    const std::uint64_t checksumBefore = checksum_;
    const std::string text = Describe(frame, frameTime);
    // Room for the last line, whatever its numbers.
    constexpr std::size_t kEndRoom = 128;
    // The limit is 67108864 bytes, so a frame that would take the script past 67108736 is dropped.
    // Describe has already counted its events; both totals are put back so that the last line
    // matches the file.
    if (bytes_ + text.size() + kEndRoom > kMaxScriptBytes) {
        full_ = true;
        eventCount_ = eventsBefore;
        checksum_ = checksumBefore;
        Log::Error(path_.string() + ": the recording stops at " + std::to_string(frames_) +
                   " frames, before it grows past the " + std::to_string(kMaxScriptBytes >> 20) +
                   " MiB a replay reads");
        return frame;
    }
    if (!text.empty()) {
        Write(text);
    }
    ++frames_;
    return frame;
}

// The script lines that make a replay give this frame: each touch's event from its
// phase, a changed acceleration, each key, all stamped with the frame's time.
std::string RecordingInputSource::Describe(const InputFrame& frame, double frameTime) {
    std::string text;
    if (firstFrame_) {
        firstFrame_ = false;
        screenSize_ = frame.screenSize;
        text += ScreenLine(screenSize_) + "\n";
    } else if (frame.screenSize != screenSize_) {
        WarnOnce(path_.string() + ": the screen size changed while recording; a replay keeps " +
                 ExactNumber(screenSize_.x) + " x " + ExactNumber(screenSize_.y));
    }
    const std::string time = ExactNumber(frameTime);
    const std::size_t eventsStart = text.size();
    for (const Touch& touch : frame.touches) {
        std::string finger = " ";
        finger += std::to_string(touch.fingerId);
        switch (touch.phase) {
        case TouchPhase::Began:
            text += time + " down" + finger + " " + Position(touch.position) + "\n";
            break;
        case TouchPhase::Moved:
            text += time + " move" + finger + " " + Position(touch.position) + "\n";
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // A finger that moved after the last frame and then lifted.
            if (touch.deltaPosition != glm::vec2(0.0f)) {
                // The up line has no position, so this move must come first; both carry the same
                // time, and a replay keeps the order of equal times.
                text += time + " move" + finger + " " + Position(touch.position) + "\n";
            }
            text += time + " up" + finger + "\n";
            break;
        }
    }
    if (frame.acceleration != acceleration_) {
        acceleration_ = frame.acceleration;
        text += time + " accel " + ExactNumber(acceleration_.x) + " " +
                ExactNumber(acceleration_.y) + " " + ExactNumber(acceleration_.z) + "\n";
    }
    for (const std::string& key : frame.keysPressed) {
        if (IsScriptWord(key)) {
            text += time + " key " + key + "\n";
        } else {
            WarnOnce(path_.string() + ": key \"" + key + "\" cannot be written and is left out");
        }
    }
    // Starts after any screen line, so only events are counted and summed. Each line ends in a
    // newline, so find always succeeds; a finger that moves and lifts in one frame counts as two
    // events.
    for (std::size_t start = eventsStart; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        checksum_ = EventsChecksum(checksum_, std::string_view(text).substr(start, end - start));
        ++eventCount_;
        start = end + 1;
    }
    return text;
}

// Also ends a recording that stopped at the size limit. Call it once, after the last Poll: the
// stream is closed here, and later writes to it fail.
bool RecordingInputSource::Finish() {
    if (!failed_) {
        Write(EndLine(eventCount_, frames_, checksum_) + "\n");
        file_.close();
        // Closing can still fail, so the stream is checked after it, and Commit runs only if all
        // went well.
        failed_ = failed_ || !file_ || !output_.Commit();
    }
    return !failed_;
}

// Compares whole messages, so one that should appear once must not vary: the screen size warning
// names the kept size, not the new one.
void RecordingInputSource::WarnOnce(const std::string& text) {
    if (std::find(warned_.begin(), warned_.end(), text) == warned_.end()) {
        warned_.push_back(text);
        Log::Warning(text);
    }
}

void RecordingInputSource::Write(const std::string& text) {
    // Flushed at once, so a session that ends badly still leaves its input behind.
    file_ << text;
    file_.flush();
    bytes_ += text.size();
    if (!file_) {
        failed_ = true;
        Log::Error(path_.string() + ": cannot write the input recording; play goes on unrecorded");
    }
}

} // namespace engine
