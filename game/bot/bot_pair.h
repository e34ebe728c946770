#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/input/input_source.h"
#include "game/bot/blue_bot.h"

namespace game {

// Two players sharing one screen: a bot for blue on the bottom half, which taps
// "2 Players" to begin, and one for red on the top half, each with its own fingers.
class BotPair : public engine::InputSource {
public:
    // The scene must outlive the pair; the two bots draw from seeds derived from seed.
    BotPair(const engine::Scene& scene, std::uint64_t seed, glm::vec2 screenSize);

    engine::InputFrame Poll(double frameTime, float deltaTime) override;

private:
    glm::vec2 screenSize_;
    BlueBot blue_;
    BlueBot red_;
};

} // namespace game
