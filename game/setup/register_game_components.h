#pragma once

#include <span>

namespace engine {
class ComponentRegistry;
} // namespace engine

namespace game {

// One game component type that scene files may name, by that name.
struct GameComponentType {
    const char* name;
    void (*add)(engine::ComponentRegistry& registry, const char* name);

    void Register(engine::ComponentRegistry& registry) const { add(registry, name); }
};

// Every game component type, in the order RegisterGameComponents registers them: for a
// caller that registers them a few at a time.
std::span<const GameComponentType> GameComponentTypes();
// Registers every game component type that scene files may name.
void RegisterGameComponents(engine::ComponentRegistry& registry);

} // namespace game
