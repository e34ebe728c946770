#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/json.h"

namespace engine {

// The problems found in one scene file, each "FILE: /json/pointer: what was expected",
// in the order found. A problem found twice (a template's content built for several
// copies) is kept once.
class LoadErrors {
public:
    explicit LoadErrors(std::string file) : file_(std::move(file)) {}

    // An empty pointer (the whole document) gives "FILE: what".
    void Add(const JsonPointer& where, std::string_view what);
    void AddForFile(std::string_view what);

    bool Empty() const { return texts_.empty(); }
    const std::vector<std::string>& Texts() const { return texts_; }

private:
    void Keep(std::string text);

    std::string file_;
    std::vector<std::string> texts_;
    std::set<std::string> seen_;
};

} // namespace engine
