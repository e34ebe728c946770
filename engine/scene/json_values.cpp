/*
 * Converts between JSON values and the numbers, vectors and colours of a scene. Reading is strict:
 * a value of the wrong type, length or range gives nullopt, and the caller reports it, usually
 * with Preview. The vector and colour readers share FloatsFromJson, so the limit in FloatFromJson
 * holds for their elements too. Writing goes through FloatToJson for each element.
 */
#include "engine/scene/json_values.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

constexpr std::size_t kPreviewLength = 40;

// All or nothing: the array must have exactly N elements, and one bad element rejects it.
template <std::size_t N> std::optional<std::array<float, N>> FloatsFromJson(const Json& value) {
    if (!value.is_array() || value.size() != N) {
        return std::nullopt;
    }
    std::array<float, N> floats{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<float> f = FloatFromJson(value[i]);
        if (!f) {
            return std::nullopt;
        }
        floats[i] = *f;
    }
    return floats;
}

} // namespace

std::string Preview(const Json& value) {
    std::string text = value.dump();
    if (text.size() > kPreviewLength) {
        // Leaves room for the dots: a 50-byte dump keeps its first 37 bytes and ends at 40.
        text.resize(kPreviewLength - 3);
        text += "...";
    }
    return text;
}

std::optional<int> IntFromJson(const Json& value) {
    // Tested first because is_number_integer is also true for unsigned values, and a huge one
    // would not survive the conversion to int64. A float such as 3.0 matches neither branch.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(n);
        }
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            return static_cast<int>(n);
        }
    }
    return std::nullopt;
}

std::optional<float> FloatFromJson(const Json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    // No scene value comes near; a larger one overflows what it is multiplied with.
    constexpr double kLargest = 1e9;
    const double d = value.get<double>();
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(d >= -kLargest && d <= kLargest)) {
        return std::nullopt;
    }
    return static_cast<float>(d);
}

std::optional<glm::vec2> Vec2FromJson(const Json& value) {
    const auto f = FloatsFromJson<2>(value);
    return f ? std::optional(glm::vec2((*f)[0], (*f)[1])) : std::nullopt;
}

std::optional<glm::vec3> Vec3FromJson(const Json& value) {
    const auto f = FloatsFromJson<3>(value);
    return f ? std::optional(glm::vec3((*f)[0], (*f)[1], (*f)[2])) : std::nullopt;
}

std::optional<glm::vec4> ColorFromJson(const Json& value) {
    glm::vec4 color(1.0f);
    // The exact length check lets only one of the two forms match.
    if (const auto rgb = FloatsFromJson<3>(value)) {
        color = {(*rgb)[0], (*rgb)[1], (*rgb)[2], 1.0f};
    } else if (const auto rgba = FloatsFromJson<4>(value)) {
        color = {(*rgba)[0], (*rgba)[1], (*rgba)[2], (*rgba)[3]};
    } else {
        return std::nullopt;
    }
    for (int i = 0; i < 4; ++i) {
        if (color[i] < 0.0f || color[i] > 1.0f) {
            return std::nullopt;
        }
    }
    return color;
}

// A plain conversion to double would print 0.1f as 0.10000000149011612. Going through the shortest
// text, "0.1", gives the double that prints as 0.1.
Json FloatToJson(float value) {
    char text[32];
#ifdef __EMSCRIPTEN__
    // Emscripten's C++ library has no to_chars for floating point: the fewest digits
    // that read back as the same float, as to_chars would write them.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
#else
    // to_chars writes no terminator, so one byte is held back for the NUL that strtod needs.
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
#endif
    return std::strtod(text, nullptr);
}

Json Vec2ToJson(glm::vec2 value) {
    return Json::array({FloatToJson(value.x), FloatToJson(value.y)});
}

Json Vec3ToJson(glm::vec3 value) {
    return Json::array({FloatToJson(value.x), FloatToJson(value.y), FloatToJson(value.z)});
}

Json Vec4ToJson(glm::vec4 value) {
    return Json::array(
        {FloatToJson(value.x), FloatToJson(value.y), FloatToJson(value.z), FloatToJson(value.w)});
}

} // namespace engine
