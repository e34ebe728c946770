#pragma once

namespace engine {

class ComponentRegistry;

// Registers Canvas, RectTransform, Image, Text and Button under those names.
void RegisterUiComponents(ComponentRegistry& registry);

} // namespace engine
