/*
 * Renders one frame into a hidden context's framebuffer and saves it, returning the message of
 * whichever step fails.
 */
#include "engine/render/screenshot.h"

#include "engine/render/gl_renderer.h"
#include "engine/render/offscreen_context.h"

namespace engine {

std::string SaveScreenshot(const Scene& scene, const Camera& camera, glm::ivec2 size,
                           const std::string& path) {
    OffscreenContext::Result offscreen = OffscreenContext::Create(size);
    if (!offscreen.context) {
        return offscreen.error;
    }
    std::string error;
    // Declared after the context, so it is destroyed first, while the GL context still exists.
    const std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(error);
    if (!renderer) {
        return error;
    }
    renderer->Render(scene, camera, size);
    return renderer->WritePng(path);
}

} // namespace engine
