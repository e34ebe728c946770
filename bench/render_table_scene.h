#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace bench {

// A full table-football table built in code, about as many renderers as the game's table:
// field, frame, goals with nets, eight chrome rods with handles, 22 figures, the ball,
// score cubes, a shadow-casting light and a spot light. level (1..3) picks the look.
struct TableScene {
    std::unique_ptr<engine::Scene> scene;
    engine::Camera* camera = nullptr;
    int renderers = 0;
};

TableScene MakeTableScene(glm::ivec2 screen, int level);

} // namespace bench
