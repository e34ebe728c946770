#pragma once

#include "engine/core/log.h"

namespace fuzz {

// Fuzzed input logs on nearly every run; the lines would only slow the search.
class NullLog : public engine::LogSink {
public:
    NullLog() { engine::Log::SetSink(this); }
    void Write(engine::LogLevel, std::string_view) override {}
};

} // namespace fuzz
