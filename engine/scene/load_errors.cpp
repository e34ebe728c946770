/*
 * Formats each problem with its file name, and its place if it has one, and collects the texts
 * without repeats.
 */
#include "engine/scene/load_errors.h"

namespace engine {

void LoadErrors::Add(const JsonPointer& where, std::string_view what) {
    if (where.empty()) {
        AddForFile(what);
        return;
    }
    Keep(file_ + ": " + where.to_string() + ": " + std::string(what));
}

void LoadErrors::AddForFile(std::string_view what) {
    Keep(file_ + ": " + std::string(what));
}

void LoadErrors::Keep(std::string text) {
    // The set takes a copy, so text is still whole when it moves into the ordered list.
    if (seen_.insert(text).second) {
        texts_.push_back(std::move(text));
    }
}

} // namespace engine
