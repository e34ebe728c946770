#include "game/base/lookup.h"

#include <array>
#include <string>

#include "engine/core/log.h"

namespace game {

namespace {

// Every object name the game's code looks up.
constexpr std::array kLookedUpNames{
    "Ball",
    "CameraRestrictionArea",
    "Countdown",
    "Dark Image",
    "Dark Image for Start Level",
    "Main Camera",
    "pendulum",
    "Spot Light",
    "ToSubmenu",
};

} // namespace

void WarnAboutSharedNames(const engine::Scene& scene) {
    const std::vector<engine::SceneObject*> all = scene.AllObjects();
    for (const char* name : kLookedUpNames) {
        std::vector<std::string> paths;
        for (const engine::SceneObject* object : all) {
            if (object->ActiveInHierarchy() && object->Name() == name) {
                paths.push_back(object->Path());
            }
        }
        if (paths.size() > 1) {
            std::string list;
            for (const std::string& path : paths) {
                list += (list.empty() ? "" : ", ") + path;
            }
            engine::Log::Warning(std::string("The name \"") + name + "\" is not unique (" + list +
                                 "): lookups by it take the first");
        }
    }
}

bool ReportMissing(const engine::Component& who, std::string_view what) {
    engine::Log::Error(who.Name() + ": " + std::string(what) + " not found");
    return false;
}

} // namespace game
