#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// One line of an input script. Which fields count depends on the kind.
struct InputEvent {
    enum class Kind { Down, Move, Up, Accel, Key };

    double time = 0.0; // seconds from start
    Kind kind = Kind::Down;
    int fingerId = 0;             // Down, Move, Up
    glm::vec2 position{0.0f};     // Down, Move: pixels from the bottom-left corner
    glm::vec3 acceleration{0.0f}; // Accel: in g
    std::string key;              // Key
};

// Either the events, sorted stably by time, or an error and no events at all.
struct InputScript {
    std::vector<InputEvent> events;
    std::string error; // "name:line: expected ..., got ..."; empty on success

    bool Ok() const { return error.empty(); }
};

// Parses a script, one event a line:
//   T down FINGER X Y | T move FINGER X Y | T up FINGER | T accel AX AY AZ | T key NAME
// "#" starts a comment; blank lines are allowed. name is used in error messages.
InputScript ParseInputScript(std::string_view text, std::string_view name);
// Reads and parses a script file; errors name the path as given.
InputScript LoadInputScript(const std::filesystem::path& path);

} // namespace engine
