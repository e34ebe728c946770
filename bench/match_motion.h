#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// The rods' and the ball's motion in a seeded match of the shipped table, one pose per
// physics step, so a benchmark world can move its bodies as the game moved them.
namespace match_motion {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f}; // the ball's; zero for a rod
    bool kinematic = false;   // a rod always; the ball while it waits for a throw-in
};

struct Motion {
    // steps[s][b]: body b (in the order shipped::Load lists bodies) at the start of step s.
    std::vector<std::vector<Pose>> steps;
    std::string error;
};

// Plays the benchmarks' bot match (seed 1, half a minute in) on for that many physics
// steps and keeps every body's pose at the start of each.
Motion Record(int steps);

} // namespace match_motion
