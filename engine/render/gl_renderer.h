#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/render/gl_mesh_cache.h"
#include "engine/render/gl_render_targets.h"
#include "engine/render/gl_shader.h"
#include "engine/render/gl_shadow_map.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/light_setup.h"
#include "engine/render/rgba_image.h"

namespace engine {

class Camera;
class Light;
class Renderer;
class Scene;
class SceneObject;

// Draws a scene with OpenGL 3.3 core or OpenGL ES 3.0: every visible renderer of an
// active object, instanced by mesh and texture, lit by the enabled lights of active
// objects, one of them casting shadows, multisampled where the driver allows.
//
// Every call needs the context that was current when the renderer was made; destroy the
// renderer before that context.
class GlRenderer {
public:
    // Called at the end of each frame with the frame's target framebuffer bound, the whole
    // target as viewport, and depth test, face culling and blending off. Its draw calls do
    // not count in DrawCalls().
    using OverlayPass = std::function<void(glm::ivec2 size)>;

    // The renderer's shader programs, sent to the driver to build while the caller does
    // other work.
    struct Programs {
        GlProgramBuild lit;
        GlProgramBuild depth;
        bool Ready() const { return lit.Ready() && depth.Ready(); }
        // Waits for one program not yet waited for; false once there is none.
        bool WaitForNext();
    };

    // nullptr when no context is current or a shader does not build; error says which.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    // nullptr (and error set) when no usable context is current.
    static std::unique_ptr<Programs> StartPrograms(std::string& error);
    // As Create, from programs started on the current context.
    static std::unique_ptr<GlRenderer> Create(Programs& programs, std::string& error);
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    // Draws one frame into the framebuffer bound now, over the pixels (0, 0) to size,
    // which stays bound afterwards. The camera's aspect ratio follows the scene's screen
    // size, so keep that equal to size.
    void Render(const Scene& scene, const Camera& camera, glm::ivec2 size);
    // Draw calls of the last frame, its shadow pass included.
    int DrawCalls() const { return drawCalls_; }
    // Samples per pixel a full-size frame is drawn with (1: no multisampling).
    int Samples() const { return targets_->Samples(); }

    void SetOverlayPass(OverlayPass pass) { overlay_ = std::move(pass); }
    // The share of the target's width and height the scene is drawn at, then stretched
    // over the whole target, filtered; the overlay is drawn after, at full size. The
    // shadow map shrinks with it, and below 1 frames are not multisampled. 1, the
    // default, or any value outside (0, 1) draws at full size.
    void SetRenderScale(float scale);
    // The OpenGL name of a synthesized texture, made on first use, for other passes to
    // sample (2D images); 0 for a name no recipe knows. Lives as long as the renderer.
    GLuint FindTexture(std::string_view name) {
        const GlTexture* texture = textures_.Find(name);
        return texture != nullptr ? texture->id : 0;
    }

    // The last frame's target framebuffer as it holds now (overlay included). Empty
    // before the first frame.
    RgbaImage ReadPixels() const;
    // ReadPixels() written as a PNG; empty on success, else the error naming the path.
    std::string WritePng(const std::string& path) const;

private:
    // What items must share to be drawn in one call.
    struct Look {
        const GlMesh* mesh;
        const GlTexture* texture;
        bool mirrored;
        bool castsShadows;
        bool unlit;
        bool operator==(const Look&) const = default;
    };
    struct DrawItem {
        MeshKey key;
        Look look;
        float depth; // distance in front of the camera, for blending far to near
        GlInstance instance;
    };
    struct Batch {
        Look look;
        std::size_t first;
        std::size_t count;
    };

    GlRenderer() = default;
    void Collect(const Scene& scene, const Camera& camera);
    void Add(const Renderer& renderer, const SceneObject& object, const glm::mat4& view);
    void BuildBatches();
    void DrawShadowMap(const LightSetup& lights);
    void DrawLit(const Camera& camera, const LightSetup& lights);
    // The shadow pass draws the casters alone, both sides of every face.
    enum class Pass { Lit, Shadow };
    void DrawBatches(const std::vector<Batch>& batches, GLint glossUniform, GLint cutoutUniform,
                     GLint unlitUniform, Pass pass);

    // Uniform locations, looked up once.
    struct LitUniforms {
        GLint viewProjection, shadowMatrix, cameraPosition, skyColor, groundColor;
        GLint texture, shadowMap, gloss, cutout, unlit;
        GLint lightCount, lightPosition, lightDirection, lightColor, shadowLight;
    };
    struct DepthUniforms {
        GLint viewProjection, texture, cutout;
    };

    std::unique_ptr<GlProgram> lit_;
    std::unique_ptr<GlProgram> depth_;
    LitUniforms litUniforms_{};
    DepthUniforms depthUniforms_{};
    std::unique_ptr<GlShadowMap> shadowMap_;
    std::unique_ptr<GlRenderTargets> targets_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GLuint instanceBuffer_ = 0;
    OverlayPass overlay_;

    // Scratch of the current frame, kept to reuse its memory.
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::vector<const Light*> lights_;
    std::vector<GlInstance> instances_;
    std::vector<Batch> opaqueBatches_;
    std::vector<Batch> transparentBatches_;
    Bounds casters_;
    bool warnedLights_ = false;

    float renderScale_ = 1.0f;
    int drawCalls_ = 0;
    GLuint lastTarget_ = 0;
    glm::ivec2 lastSize_{0};
};

} // namespace engine
