#pragma once

namespace engine {

class ComponentRegistry;

// Registers every engine component type that scene files may name.
void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace engine
