#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/scene/component_registry.h"

// What the measuring tools that play the shipped table share: the command line
// `NAME [SCENE] [--runs N]`, a silent log and every component registered.
namespace tools {

struct TableToolOptions {
    std::string scenePath;
    int runs = 0;
};

// Nothing (after printing the usage) when the runs are not a positive number.
std::optional<TableToolOptions> ParseTableToolOptions(int argc, char** argv, const char* name,
                                                      int defaultRuns);

// The scene freshly loaded; a scene that does not load is reported and ends the tool.
std::unique_ptr<engine::Scene> LoadSceneOrExit(const std::string& path,
                                               const engine::ComponentRegistry& registry);

// Keeps the log silent and the registry filled while a tool runs.
class TableToolSetup {
public:
    TableToolSetup();
    ~TableToolSetup();
    TableToolSetup(const TableToolSetup&) = delete;
    TableToolSetup& operator=(const TableToolSetup&) = delete;

    const engine::ComponentRegistry& Registry() const { return registry_; }

private:
    class SilentSink : public engine::LogSink {
    public:
        void Write(engine::LogLevel, std::string_view) override {}
    };

    SilentSink silent_;
    engine::ComponentRegistry registry_;
};

} // namespace tools
