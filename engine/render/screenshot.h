#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace engine {

class Camera;
class Scene;

// Draws one frame of the scene offscreen, as the camera sees it, and writes it as a PNG.
// Needs no display. Returns an empty string on success, else why no picture was written.
// Set the scene's screen size to size first, or the picture is stretched.
std::string SaveScreenshot(const Scene& scene, const Camera& camera, glm::ivec2 size,
                           const std::string& path);

} // namespace engine
