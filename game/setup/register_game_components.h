#pragma once

namespace engine {
class ComponentRegistry;
} // namespace engine

namespace game {

// Registers every game component type that scene files may name.
void RegisterGameComponents(engine::ComponentRegistry& registry);

} // namespace game
