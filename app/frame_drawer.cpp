/*
 * Draws a scene through a table renderer with a widget renderer layered over it, either into the
 * current OpenGL context or into an offscreen one made for a single PNG. Create builds both
 * renderers and links them, so a drawer that exists has both. Draw then hooks the widgets in as
 * the renderer's overlay, and the pixel readers pass straight to the renderer. SaveScreenshot runs
 * that whole path once inside its own context.
 */
#include "app/frame_drawer.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/ui_renderer.h"

namespace app {

namespace {

// About 36 bytes a pixel go to the offscreen driver's buffers: 3840x2160 takes 550 MB.
constexpr glm::ivec2 kLargestOffscreen(3840, 2160);

// The table's camera by its name; any other camera in a scene that has none.
const engine::Camera* FindCamera(const engine::Scene& scene) {
    if (const engine::SceneObject* main = scene.Find("Main Camera")) {
        if (const auto* camera = main->GetComponent<engine::Camera>()) {
            return camera;
        }
    }
    // The fallback takes the first active object with a camera, in the order AllObjects gives.
    for (const engine::SceneObject* object : scene.AllObjects()) {
        if (object->ActiveInHierarchy()) {
            if (const auto* camera = object->GetComponent<engine::Camera>()) {
                return camera;
            }
        }
    }
    return nullptr;
}

} // namespace

std::unique_ptr<FrameDrawer> FrameDrawer::Create(std::string& error) {
    const std::unique_ptr<engine::GlRenderer::Programs> programs =
        engine::GlRenderer::StartPrograms(error);
    return programs ? Create(*programs, error) : nullptr;
}

std::unique_ptr<FrameDrawer> FrameDrawer::Create(engine::GlRenderer::Programs& programs,
                                                 std::string& error) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<FrameDrawer> drawer(new FrameDrawer());
    drawer->renderer_ = engine::GlRenderer::Create(programs, error);
    if (!drawer->renderer_) {
        return nullptr;
    }
    drawer->widgets_ = std::make_unique<engine::UiRenderer>();
    // The lookup keeps a bare pointer, which stays valid because the drawer owns both renderers
    // and destroys widgets_, declared last, before renderer_.
    engine::GlRenderer* renderer = drawer->renderer_.get();
    drawer->widgets_->SetTextureLookup(
        [renderer](const std::string& name) { return renderer->FindTexture(name); });
    return drawer;
}

// Defaulted here because the header only forward declares UiRenderer, and unique_ptr needs the
// full type to delete it.
FrameDrawer::~FrameDrawer() = default;

void FrameDrawer::Draw(const engine::Scene& scene, glm::ivec2 size) {
    engine::UiRenderer* widgets = widgets_.get();
    // Set anew on each call because the closure refers to this call's scene, which must still be
    // alive whenever the overlay runs.
    renderer_->SetOverlayPass(
        [widgets, &scene](glm::ivec2 target) { widgets->Draw(scene, target); });
    if (const engine::Camera* camera = FindCamera(scene)) {
        renderer_->Render(scene, *camera, size);
    } else {
        widgets_->Draw(scene, size);
    }
}

void FrameDrawer::SetRenderScale(float scale) {
    renderer_->SetRenderScale(scale);
}

int FrameDrawer::DrawCalls() const {
    return renderer_->DrawCalls();
}

engine::RgbaImage FrameDrawer::ReadPixels() const {
    return renderer_->ReadPixels();
}

std::string FrameDrawer::WritePng(const std::string& path) const {
    return renderer_->WritePng(path);
}

std::string CheckOffscreenSize(glm::ivec2 size) {
    // The product is taken in long long, as 65536x65536 would overflow an int. The bound is on the
    // pixel count and not on each side: 7680x1080 passes, being exactly 3840 * 2160 = 8294400.
    if (size.x < 1 || size.y < 1 ||
        static_cast<long long>(size.x) * size.y >
            static_cast<long long>(kLargestOffscreen.x) * kLargestOffscreen.y) {
        return "a frame of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
               " pixels is larger than the " + std::to_string(kLargestOffscreen.x) + "x" +
               std::to_string(kLargestOffscreen.y) + " an offscreen frame may have";
    }
    return {};
}

std::string SaveScreenshot(const engine::Scene& scene, const std::string& path) {
    const glm::ivec2 size(scene.Input().screenSize);
    if (std::string error = CheckOffscreenSize(size); !error.empty()) {
        return error;
    }
    // The context must come before the drawer, which needs a current one, and being declared first
    // it also outlives the drawer.
    engine::OffscreenContext::Result offscreen = engine::OffscreenContext::Create(size);
    if (!offscreen.context) {
        return offscreen.error;
    }
    std::string error;
    const std::unique_ptr<FrameDrawer> drawer = FrameDrawer::Create(error);
    if (!drawer) {
        return error;
    }
    drawer->Draw(scene, size);
    return drawer->WritePng(path);
}

} // namespace app
