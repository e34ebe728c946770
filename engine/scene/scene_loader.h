#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class ComponentRegistry;

// The outcome of loading a scene file: a scene, or every problem the file has.
struct SceneLoad {
    std::unique_ptr<Scene> scene; // nullptr when errors is not empty
    // Each "FILE: /json/pointer: what was expected", in the order found.
    std::vector<std::string> errors;

    explicit operator bool() const { return scene != nullptr; }
};

// Loads a scene file. On success the new scene is the current one, its start-up calls
// still to come at its first frame, and its templates are in its TemplateStore. A broken
// file builds nothing: no scene, and the current scene stays what it was.
SceneLoad LoadScene(const std::filesystem::path& path, const ComponentRegistry& registry);
// The same from text; fileName names it in messages.
SceneLoad LoadSceneFromString(std::string_view text, const std::string& fileName,
                              const ComponentRegistry& registry);

// The same load a piece at a time (the file read, the text parsed, a template or an
// object expanded, built or checked), for a caller that must not be held for the whole
// of it. The registry must outlive the loading.
class SceneLoading {
public:
    SceneLoading(std::filesystem::path path, const ComponentRegistry& registry);
    SceneLoading(std::string text, std::string fileName, const ComponentRegistry& registry);
    SceneLoading(const SceneLoading&) = delete;
    SceneLoading& operator=(const SceneLoading&) = delete;
    ~SceneLoading();

    // Does the next piece; false once the load is over and Take has its outcome.
    bool Step();
    // The outcome, once Step has answered false.
    SceneLoad Take();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
