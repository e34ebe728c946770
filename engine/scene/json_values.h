#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/json.h"

namespace engine {

// The value as a message shows it after "got": compact JSON, cut short when long.
std::string Preview(const Json& value);

// Conversions from scene-file values; nullopt when the value does not fit.
std::optional<int> IntFromJson(const Json& value);
// A float of at most 1e9 either way.
std::optional<float> FloatFromJson(const Json& value);
std::optional<glm::vec2> Vec2FromJson(const Json& value);
std::optional<glm::vec3> Vec3FromJson(const Json& value);
// [r, g, b] (alpha 1) or [r, g, b, a], each in 0..1.
std::optional<glm::vec4> ColorFromJson(const Json& value);

// Floats are written in their shortest form that reads back to the same float.
Json FloatToJson(float value);
Json Vec2ToJson(glm::vec2 value);
Json Vec3ToJson(glm::vec3 value);
Json Vec4ToJson(glm::vec4 value);

} // namespace engine
