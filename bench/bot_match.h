#pragma once

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/scene/component_registry.h"
#include "game/bot/blue_bot.h"

// The shipped table mid-match for the benchmarks that play it: seed 1, the built-in bot
// on blue, half a minute played. Without the replay every frame is a frame of play.
class BotMatch {
public:
    explicit BotMatch(bool replay);

    // One frame of the match: the bot's touches, then the scene's frame.
    void Tick();

private:
    engine::ComponentRegistry registry_; // declared first: it outlives the scene

public:
    std::unique_ptr<engine::Scene> scene; // null when the table did not load
    std::unique_ptr<game::BlueBot> bot;
    std::string error;
};
