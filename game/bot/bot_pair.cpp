/*
 * Merges the touches of two bots into one input frame per poll, blue's first and then red's. The
 * bots share the screen size and time step but differ in seed and finger ids.
 */
#include "game/bot/bot_pair.h"

namespace game {

namespace {

constexpr int kRedFingers = 10; // clear of blue's four

} // namespace

// Seed 41 gives blue 41 and red 42, so the two bots start from different seeds.
BotPair::BotPair(const engine::Scene& scene, std::uint64_t seed, glm::vec2 screenSize)
    : screenSize_(screenSize), blue_(scene, seed, screenSize,
                                     {.side = BotRole::Side::Blue,
                                      .half = BotRole::Half::Bottom,
                                      .startButton = "TwoPlayerButton"}),
      red_(scene, seed + 1, screenSize,
           {.side = BotRole::Side::Red,
            .half = BotRole::Half::Top,
            .startButton = "",
            .firstFinger = kRedFingers}) {}

engine::InputFrame BotPair::Poll(double /*frameTime*/, float deltaTime) {
    engine::InputFrame frame;
    frame.screenSize = screenSize_;
    // Code that reads only touches[0] sees blue's finger whenever blue has one.
    frame.touches = blue_.PollTouches(deltaTime);
    for (const engine::Touch& touch : red_.PollTouches(deltaTime)) {
        frame.touches.push_back(touch);
    }
    return frame;
}

} // namespace game
