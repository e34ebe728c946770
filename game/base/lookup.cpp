#include "game/base/lookup.h"

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_system.h"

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

// Tables that start in one frame see one scene, so the first of them checks it for all:
// with many tables a check each would walk every table once per table.
class SharedNameCheck : public engine::SceneSystem {
public:
    explicit SharedNameCheck(engine::Scene& /*scene*/) {}
    std::int64_t checkedFrame = -1;
};

} // namespace

void WarnAboutSharedNames(engine::Scene& scene) {
    SharedNameCheck& check = scene.System<SharedNameCheck>();
    if (check.checkedFrame == scene.GetTime().frameCount) {
        return;
    }
    check.checkedFrame = scene.GetTime().frameCount;
    // One pass over the scene, whatever the number of names.
    std::unordered_map<std::string_view, std::vector<std::string>> paths;
    for (const char* name : kLookedUpNames) {
        paths[name];
    }
    // Most names have a length no looked-up name has, and cost no hash.
    std::bitset<64> lengths;
    for (const char* name : kLookedUpNames) {
        lengths.set(std::string_view(name).size());
    }
    for (engine::SceneObject* root : scene.Roots()) {
        root->VisitActiveSubtree([&](const engine::SceneObject& object) {
            const std::size_t length = object.Name().size();
            if (length < lengths.size() && lengths[length]) {
                if (const auto found = paths.find(object.Name()); found != paths.end()) {
                    found->second.push_back(object.Path());
                }
            }
            return false;
        });
    }
    for (const char* name : kLookedUpNames) {
        const std::vector<std::string>& shared = paths[name];
        if (shared.size() > 1) {
            std::string list;
            for (const std::string& path : shared) {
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
