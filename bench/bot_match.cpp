/*
 * Loads the shipped table, seeds the random generator, adds the bot and plays the warm-up, so that
 * Tick goes on from a match in progress. A failed load ends the constructor early with scene and
 * bot null and the reason in error; Tick dereferences scene, so callers must check it first.
 */
#include "bot_match.h"

#include "engine/components/register_engine_components.h"
#include "engine/core/random.h"
#include "engine/platform/headless_loop.h"
#include "engine/scene/scene_loader.h"
#include "game/replay/goal_replay.h"
#include "game/setup/register_game_components.h"

namespace {

constexpr long kWarmUpFrames = 30 * 60;

} // namespace

BotMatch::BotMatch(bool replay) {
    engine::RegisterEngineComponents(registry_);
    game::RegisterGameComponents(registry_);
    engine::SceneLoad load =
        engine::LoadScene(std::string(TF_SOURCE_DIR) + "/assets/table.json", registry_);
    if (!load) {
        error = load.errors.empty() ? "the table did not load" : load.errors.front();
        return;
    }
    scene = std::move(load.scene);
    engine::Random::Seed(1);
    scene->Find("FootballTable")->GetComponent<game::GoalReplay>()->SetEnabled(replay);
    bot = std::make_unique<game::BlueBot>(*scene, 1);
    engine::RunHeadless(*scene, bot.get(), {.frames = kWarmUpFrames});
}

void BotMatch::Tick() {
    engine::RunHeadless(*scene, bot.get(), {.frames = 1});
}
