/*
 * Sends log lines through one process-wide sink, with a minimum level and an error count beside
 * it. Log::Write counts errors, filters by level and then calls the current sink. A LogCapture
 * makes itself that sink while it lives and puts the earlier state back when destroyed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

class StderrSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
};

StderrSink stderrSink;
LogSink* currentSink = &stderrSink;
LogLevel minimumLevel = LogLevel::Info;
std::size_t errorCount = 0;

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) {
        ++errorCount;
    }
    if (level >= minimumLevel) {
        currentSink->Write(level, text);
    }
}

void Log::SetSink(LogSink* sink) {
    currentSink = sink ? sink : &stderrSink;
}

void Log::SetMinimumLevel(LogLevel level) {
    minimumLevel = level;
}

LogLevel Log::MinimumLevel() {
    return minimumLevel;
}

std::size_t Log::ErrorCount() {
    return errorCount;
}

bool Log::ParseLevel(std::string_view name, LogLevel& level) {
    // Matches the exact lower-case names; on failure the caller's level is left untouched.
    for (LogLevel candidate : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (name == LevelName(candidate)) {
            level = candidate;
            return true;
        }
    }
    return false;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

// The initialisers save the old sink and level before the body replaces them. Captures can
// therefore nest, but must end in reverse order, or a sink that is already gone could be restored.
LogCapture::LogCapture() : previous_(currentSink), previousLevel_(minimumLevel) {
    currentSink = this;
    minimumLevel = LogLevel::Info;
}

LogCapture::~LogCapture() {
    currentSink = previous_;
    minimumLevel = previousLevel_;
}

void LogCapture::Write(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const Line& line : lines_) {
        texts.push_back(line.text);
    }
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Compares whole lines: "failed" does not match a line reading "Door sequence failed".
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const Line& line) { return line.text == text; }));
}

} // namespace engine
