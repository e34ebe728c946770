/*
 * Turns the command line into options and the outcome into an exit code: 2 for bad arguments, 0
 * for help, otherwise whatever the game run returns.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/options.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
    const app::ParsedOptions parsed =
        app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tablefootball: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    engine::Log::SetMinimumLevel(parsed.options.logLevel);
    return app::RunGame(parsed.options);
}
