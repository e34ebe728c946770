/*
 * Gives the layout and scripted motion of a simplified table as pure functions of rod, figure and
 * step.
 */
#include "table_world.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace table {

// Each block is a centre and a full size. The end walls leave |z| < 0.11 open.
std::vector<Block> StaticBlocks() {
    return {
        {{0, -0.05f, 0}, {1.3f, 0.1f, 0.76f}},     // floor, top at y = 0
        {{0, 0.05f, 0.355f}, {1.3f, 0.1f, 0.01f}}, // side walls
        {{0, 0.05f, -0.355f}, {1.3f, 0.1f, 0.01f}},
        {{0.655f, 0.05f, 0.235f}, {0.01f, 0.1f, 0.25f}}, // end walls beside the goals
        {{0.655f, 0.05f, -0.235f}, {0.01f, 0.1f, 0.25f}},
        {{-0.655f, 0.05f, 0.235f}, {0.01f, 0.1f, 0.25f}},
        {{-0.655f, 0.05f, -0.235f}, {0.01f, 0.1f, 0.25f}},
    };
}

// Rod 0 is at -0.525 and rod 7 at 0.525.
float RodX(int rod) {
    return -0.525f + 0.15f * static_cast<float>(rod);
}

// Spreads the figures evenly about z = 0: three get a spacing of 0.2 and stand at -0.2, 0 and 0.2.
float FigureZ(int rod, int figure) {
    const int count = kFigures[rod];
    const float spacing = 0.6f / static_cast<float>(count);
    return (static_cast<float>(figure) - 0.5f * static_cast<float>(count - 1)) * spacing;
}

float RodZ(int rod, int step) {
    const float t = static_cast<float>(step) * kStep;
    return 0.06f * std::sin(t * (2.0f + 0.7f * static_cast<float>(rod)) + static_cast<float>(rod));
}

// The result always has length 2 * kBallMass, however far the spot is.
glm::vec3 Kick(glm::vec3 ballPosition, int n) {
    const glm::vec3 spot{n % 2 == 0 ? 0.5f : -0.5f, 0, 0.2f * static_cast<float>(n % 3 - 1)};
    glm::vec3 toSpot = spot - ballPosition;
    toSpot.y = 0;
    if (glm::length(toSpot) < 1e-3f) {
        toSpot = {1, 0, 0};
    }
    return glm::normalize(toSpot) * (kBallMass * 2.0f);
}

} // namespace table
