/*
 * Bad arguments come back to the caller as an empty optional, while a failed scene load ends the
 * process. Both report straight to standard error, so the messages appear even while
 * TableToolSetup keeps the log silent.
 */
#include "tools/table_tool/table_tool.h"

#include <cstdio>
#include <cstdlib>

#include "engine/components/register_engine_components.h"
#include "engine/scene/scene_loader.h"
#include "game/setup/register_game_components.h"

namespace tools {

std::optional<TableToolOptions> ParseTableToolOptions(int argc, char** argv, const char* name,
                                                      int defaultRuns) {
    TableToolOptions options{TF_SOURCE_DIR "/assets/table.json", defaultRuns};
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc) {
            // Stepping past the number keeps it from being read as the scene path. Text such as
            // "abc" becomes 0, which the check below rejects.
            options.runs = std::atoi(argv[++i]);
        } else {
            options.scenePath = argument;
        }
    }
    if (options.runs <= 0) {
        std::fprintf(stderr, "usage: %s [SCENE] [--runs N]\n", name);
        return std::nullopt;
    }
    return options;
}

std::unique_ptr<engine::Scene> LoadSceneOrExit(const std::string& path,
                                               const engine::ComponentRegistry& registry) {
    engine::SceneLoad load = engine::LoadScene(path, registry);
    if (!load) {
        for (const std::string& error : load.errors) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        std::exit(1);
    }
    // The scene is a member of load, so it needs an explicit move: a unique_ptr cannot be copied.
    return std::move(load.scene);
}

TableToolSetup::TableToolSetup() {
    engine::Log::SetSink(&silent_);
    engine::RegisterEngineComponents(registry_);
    game::RegisterGameComponents(registry_);
}

TableToolSetup::~TableToolSetup() {
    // The log must let go of silent_ before that member is destroyed.
    engine::Log::SetSink(nullptr);
}

} // namespace tools
