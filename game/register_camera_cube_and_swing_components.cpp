/*
 * Adds three component classes to the registry, each under its class name as text; changing a text
 * breaks the scene files that use it.
 */
#include "game/register_camera_cube_and_swing_components.h"

#include "engine/scene/component_registry.h"
#include "game/camera/camera_movement.h"
#include "game/match/score_cube.h"
#include "game/menu/angular_swing.h"

namespace game {

void RegisterCameraCubeAndSwingComponents(engine::ComponentRegistry& registry) {
    registry.Add<CameraMovement>("CameraMovement");
    registry.Add<ScoreCube>("ScoreCube");
    registry.Add<AngularSwing>("AngularSwing");
}

} // namespace game
