/*
 * Builds one error line from the component's name and the missing part, logs it and returns false.
 */
#include "game/core/lookup.h"

#include <string>

#include "engine/core/log.h"

namespace game {

bool ReportMissing(const engine::Component& who, std::string_view what) {
    engine::Log::Error(who.Name() + ": " + std::string(what) + " not found");
    return false;
}

} // namespace game
