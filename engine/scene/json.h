#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Scene files keep the order of their keys: objects, components and fields are built
// in the order the file gives them.
using Json = nlohmann::ordered_json;
using JsonPointer = Json::json_pointer;

} // namespace engine
