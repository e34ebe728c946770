#pragma once

#include <filesystem>

#include "engine/scene/json.h"

namespace engine {

class ComponentRegistry;
class Scene;

// The running scene as JSON: {"time", "frame", "objects": [...]}, one entry per object in
// scene order with its path, name, tag, layer, active (in hierarchy), world position,
// world rotation (Euler degrees) and components with their reflected fields and state.
// References are written as paths, enumerations by name, events as their bindings,
// templates by name; a component whose type is not registered gives its type only.
Json DumpScene(const Scene& scene, const ComponentRegistry& registry);

// Writes DumpScene to a file, indented. False when it cannot, the caller reports it.
bool WriteSceneDump(const Scene& scene, const ComponentRegistry& registry,
                    const std::filesystem::path& path);

} // namespace engine
