#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/asset_paths.h"
#include "app/options.h"
#include "engine/components/register_engine_components.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input_source.h"
#include "engine/platform/headless_loop.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_dump.h"
#include "engine/scene/scene_loader.h"

namespace {

constexpr const char* kShippedScene = "demo.json";

int Fail(const std::string& message) {
    std::fprintf(stderr, "tablefootball: %s\n", message.c_str());
    return 1;
}

std::filesystem::path ScenePath(const app::Options& options, std::string& error) {
    if (!options.scenePath.empty()) {
        return options.scenePath;
    }
    const auto assets = app::FindAssetsDirectory();
    if (!assets) {
        error = "cannot find the assets folder beside the executable or in the source tree";
        return {};
    }
    return *assets / kShippedScene;
}

} // namespace

int main(int argc, char** argv) {
    const app::ParsedOptions parsed =
        app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tablefootball: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.showHelp) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    engine::Log::SetMinimumLevel(options.logLevel);
    engine::Random::Seed(options.seed);

    std::string error;
    const std::filesystem::path scenePath = ScenePath(options, error);
    if (!error.empty()) {
        return Fail(error);
    }

    std::unique_ptr<engine::InputSource> input;
    if (!options.inputPath.empty()) {
        engine::InputScript script = engine::LoadInputScript(options.inputPath);
        if (!script.Ok()) {
            return Fail(script.error);
        }
        input = std::make_unique<engine::ScriptedInputSource>(std::move(script.events));
    }

    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    engine::SceneLoad load = engine::LoadScene(scenePath, registry);
    if (!load) {
        for (const std::string& message : load.errors) {
            std::fprintf(stderr, "%s\n", message.c_str());
        }
        return Fail("the scene " + scenePath.string() + " did not load");
    }
    engine::Scene& scene = *load.scene;

    if (!options.headless) {
        engine::Log::Info("no window in this build: running headless");
    }
    const long frames = engine::RunHeadless(scene, input.get(), {.frames = options.frames});
    std::printf("ran %ld frames, %.2f s of game time\n", frames, scene.GetTime().time);

    if (!options.dumpPath.empty() && !engine::WriteSceneDump(scene, registry, options.dumpPath)) {
        return Fail("cannot write the scene dump to " + options.dumpPath);
    }
    return 0;
}
