#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/options.h"
#include "engine/core/log.h"

namespace {

constexpr const char* kOutOfMemory = "tablefootball: out of memory\n";

// An allocation can also fail where nothing may throw (a large document freeing its
// parts): that ends the run as plainly as one caught in main.
[[noreturn]] void OnTerminate() {
    if (const std::exception_ptr failure = std::current_exception()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::bad_alloc&) {
            std::fputs(kOutOfMemory, stderr);
            std::_Exit(1);
        } catch (...) {
        }
    }
    std::abort();
}

} // namespace

int main(int argc, char** argv) {
    std::set_terminate(OnTerminate);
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
    try {
        return app::RunGame(parsed.options);
    } catch (const std::bad_alloc&) {
        std::fputs(kOutOfMemory, stderr);
        return 1;
    }
}
