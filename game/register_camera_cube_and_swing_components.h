#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers CameraMovement, ScoreCube and AngularSwing for scene files.
void RegisterCameraCubeAndSwingComponents(engine::ComponentRegistry& registry);

} // namespace game
