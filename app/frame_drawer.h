#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/gl_renderer.h"
#include "engine/render/rgba_image.h"

namespace engine {
class Scene;
class UiRenderer;
} // namespace engine

namespace app {

// Draws a frame of the game into the current OpenGL context: the table through the
// scene's camera, then the interface widgets over it.
class FrameDrawer {
public:
    // nullptr (and error set) when no context is current or a shader does not build.
    static std::unique_ptr<FrameDrawer> Create(std::string& error);
    // As Create, with the table's programs started on the current context
    // (engine::GlRenderer::StartPrograms).
    static std::unique_ptr<FrameDrawer> Create(engine::GlRenderer::Programs& programs,
                                               std::string& error);
    ~FrameDrawer();

    // Draws into the bound framebuffer over (0, 0)..size. A scene without a camera
    // shows its widgets only.
    void Draw(const engine::Scene& scene, glm::ivec2 size);
    // The share of size's width and height the table is drawn at, stretched to size; the
    // widgets are drawn at full size over it. 1 at first.
    void SetRenderScale(float scale);
    int DrawCalls() const;
    // The last frame, row 0 at the bottom.
    engine::RgbaImage ReadPixels() const;
    // The last frame as a PNG; empty on success, else the reason.
    std::string WritePng(const std::string& path) const;

private:
    FrameDrawer() = default;

    std::unique_ptr<engine::GlRenderer> renderer_;
    std::unique_ptr<engine::UiRenderer> widgets_;
};

// Empty when an offscreen frame of size can be drawn, else the reason: its pixels are
// bounded so that a large size is an error rather than an exhausted memory.
std::string CheckOffscreenSize(glm::ivec2 size);
// Draws the scene's current state offscreen at its screen size and writes a PNG; needs
// no display. Empty on success, else the reason.
std::string SaveScreenshot(const engine::Scene& scene, const std::string& path);

} // namespace app
