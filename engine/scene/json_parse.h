#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/json.h"
#include "engine/scene/load_errors.h"

namespace engine {

// Parses a scene file's text. A syntax error is reported with its line and column and
// gives nullopt; a key given twice in one object is reported at its place (the later
// value is kept, so the rest of the file can still be checked). Text nested more than
// 100 levels deep, or holding a NUL byte, is refused.
std::optional<Json> ParseSceneJson(std::string_view text, LoadErrors& errors);

} // namespace engine
