#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

// The shape of the game's table, shared by both benchmark worlds: a floor, six
// walls, eight rods sliding along z with their figures below them, and one ball.
namespace table {

constexpr float kStep = 0.01f;
constexpr float kBallRadius = 0.0175f;
constexpr float kBallMass = 0.026f;
constexpr int kRods = 8;
constexpr std::array<int, kRods> kFigures{1, 2, 5, 3, 3, 5, 2, 1};
constexpr float kRodHeight = 0.1f;
constexpr float kRodRadius = 0.008f;
constexpr float kRodLength = 1.5f;
const glm::vec3 kFigureSize{0.02f, 0.07f, 0.02f};
constexpr float kFigureDrop = 0.055f; // figure centre below the rod axis

struct Block {
    glm::vec3 center;
    glm::vec3 size;
};

// Floor first, then the walls.
std::vector<Block> StaticBlocks();
float RodX(int rod);
// Local z of a figure on its rod.
float FigureZ(int rod, int figure);
// Where a rod stands along z at a given step: each swings at its own rate.
float RodZ(int rod, int step);
// The ball gets a push toward the middle every this many steps, so it keeps moving.
constexpr int kKickEvery = 150;
// The impulse of the n-th push: 2 m/s toward one of six spots, end to end.
glm::vec3 Kick(glm::vec3 ballPosition, int n);

} // namespace table
