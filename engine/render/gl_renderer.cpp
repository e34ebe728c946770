/*
 * Draws a scene as seen by one camera: a depth pass for the shadow light, then a lit pass, then an
 * optional overlay. Render drives each frame in a fixed order: Collect walks the scene into draw
 * items, lights and the bounds of shadow casters, BuildBatches sorts the items and uploads their
 * instances, and both passes draw from those batches. The lit pass goes into buffers of the
 * renderer's own, possibly scaled down, which are copied to whichever framebuffer was bound when
 * Render was called. ReadPixels and WritePng read that framebuffer back.
 */
#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include <SDL2/SDL_video.h>
#include <glm/common.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/normal_matrix.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_sources.h"

namespace engine {

namespace {

constexpr int kShadowMapSize = 2048;
// A scaled-down frame gets a shadow map shrunk as far, down to this, so that the shadows
// keep their detail on the screen and the depth pass does not outweigh the frame.
constexpr int kSmallestShadowMap = 512;
constexpr int kWantedSamples = 4;
constexpr glm::vec4 kBackground{0.09f, 0.10f, 0.12f, 1.0f};
// The room around the table: what lights a surface from all sides and what glossy
// surfaces mirror.
constexpr glm::vec3 kSkyColor{0.42f, 0.45f, 0.52f};
constexpr glm::vec3 kGroundColor{0.20f, 0.18f, 0.16f};

// Separate units let DrawBatches change the main texture for each batch while the shadow map stays
// bound throughout the lit pass.
constexpr GLint kMainTextureUnit = 0;
constexpr GLint kShadowMapUnit = 1;

bool ContextIsUsable(std::string& error) {
    if (SDL_GL_GetCurrentContext() == nullptr) {
        error = "no OpenGL context is current";
        return false;
    }
    const bool desktop = epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    // The version is ten times the major number plus the minor one, so 33 is 3.3.
    if (version < (desktop ? 33 : 30)) {
        error = std::string("the current context offers OpenGL ") + (desktop ? "" : "ES ") +
                std::to_string(version / 10) + "." + std::to_string(version % 10) +
                "; drawing needs OpenGL 3.3 or OpenGL ES 3.0";
        return false;
    }
    return true;
}

// Rounds to steps of 128 so that small changes of scale seldom remake the map: 0.6 gives 2048 *
// 0.6 / 128 = 9.6, so 10 steps or 1280, and 0.61 gives 1280 as well. A scale of 0.2 gives 384,
// which is raised to 512.
int ShadowMapSize(float renderScale) {
    constexpr int kGrain = 128;
    const int size = int(std::lround(kShadowMapSize * renderScale / kGrain)) * kGrain;
    return std::clamp(size, kSmallestShadowMap, kShadowMapSize);
}

// Clip space (-1..1) to texture space (0..1) in all three axes.
glm::mat4 ClipToTexture() {
    // The scale applies first, then the shift: -1 becomes -0.5 and then 0, while 1 becomes 0.5 and
    // then 1.
    return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)), glm::vec3(0.5f));
}

} // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    const std::unique_ptr<Programs> programs = StartPrograms(error);
    return programs ? Create(*programs, error) : nullptr;
}

std::unique_ptr<GlRenderer::Programs> GlRenderer::StartPrograms(std::string& error) {
    if (!ContextIsUsable(error)) {
        return nullptr;
    }
    std::unique_ptr<Programs> programs(new Programs{
        .lit = {"lit", shaders::k_shaders_lit_vert, shaders::k_shaders_lit_frag},
        .depth = {"depth", shaders::k_shaders_depth_vert, shaders::k_shaders_depth_frag}});
    // A browser's driver sees the work only once it is flushed to it.
    glFlush();
    return programs;
}

// Waits for one program at most in each call, lit before depth, so a caller can do other work
// between calls. False means that neither had a wait left.
bool GlRenderer::Programs::WaitForNext() {
    for (GlProgramBuild* program : {&lit, &depth}) {
        if (!program->Waited()) {
            program->Wait();
            return true;
        }
    }
    return false;
}

std::unique_ptr<GlRenderer> GlRenderer::Create(Programs& programs, std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    renderer->lit_ = programs.lit.Finish(error);
    // The depth program is finished only once the lit one is good, so error keeps the message of
    // the first failure.
    renderer->depth_ = renderer->lit_ ? programs.depth.Finish(error) : nullptr;
    if (!renderer->lit_ || !renderer->depth_) {
        return nullptr;
    }
    const GlProgram& lit = *renderer->lit_;
    // Filled by position: the names must stay in the order of the struct's fields, since a swapped
    // pair of locations would still compile.
    renderer->litUniforms_ = {
        lit.Uniform("uViewProjection"), lit.Uniform("uShadowMatrix"),
        lit.Uniform("uCameraPosition"), lit.Uniform("uSkyColor"),
        lit.Uniform("uGroundColor"),    lit.Uniform("uTexture"),
        lit.Uniform("uShadowMap"),      lit.Uniform("uGloss"),
        lit.Uniform("uCutout"),         lit.Uniform("uUnlit"),
        lit.Uniform("uLightCount"),     lit.Uniform("uLightPosition"),
        lit.Uniform("uLightDirection"), lit.Uniform("uLightColor"),
        lit.Uniform("uShadowLight"),
    };
    const GlProgram& depth = *renderer->depth_;
    renderer->depthUniforms_ = {depth.Uniform("uViewProjection"), depth.Uniform("uTexture"),
                                depth.Uniform("uCutout")};

    // Saved because the objects made below may bind framebuffers of their own; the caller gets its
    // binding back at the end.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    renderer->shadowMap_ = std::make_unique<GlShadowMap>(kShadowMapSize);
    renderer->targets_ = std::make_unique<GlRenderTargets>(std::min(kWantedSamples, maxSamples));
    glGenBuffers(1, &renderer->instanceBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return renderer;
}

// Needs the renderer's context to be current, as the GL objects held by the members do.
GlRenderer::~GlRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
}

// Rebuilds all the lists from nothing each frame. lights_ keeps plain pointers to the scene's
// components, so it holds good only while the scene stays unchanged, and its order is the order of
// the walk, which decides which lights count when there are too many.
void GlRenderer::Collect(const Scene& scene, const Camera& camera) {
    opaque_.clear();
    transparent_.clear();
    lights_.clear();
    casters_ = {};
    const glm::mat4 view = camera.ViewMatrix();
    for (const SceneObject* root : scene.Roots()) {
        root->VisitActiveSubtree([&](const SceneObject& object) {
            for (const auto& component : object.Components()) {
                if (const auto* renderer = dynamic_cast<const Renderer*>(component.get())) {
                    if (renderer->Enabled() && renderer->Visible()) {
                        Add(*renderer, object, view);
                    }
                } else if (const auto* light = dynamic_cast<const Light*>(component.get())) {
                    if (light->Enabled()) {
                        lights_.push_back(light);
                    }
                }
            }
            return false;
        });
    }
}

void GlRenderer::Add(const Renderer& renderer, const SceneObject& object, const glm::mat4& view) {
    const MeshFit fit = FitMesh(renderer);
    const glm::mat4 model =
        object.GetTransform().LocalToWorld() * glm::scale(glm::mat4(1.0f), fit.scale);
    const glm::mat3 linear(model);
    const glm::mat3 normals = NormalMatrix(linear);
    const Material& material = renderer.GetMaterial();
    // The cache keeps its meshes in a std::map, whose entries do not move, so the pointer stored
    // in the item survives uploads for later items.
    const GlMesh& mesh = meshes_.Get(fit.key);
    // The depth is that of the object's origin along the camera's forward axis; one value per
    // object is what transparent items are sorted by.
    const DrawItem item{
        fit.key,
        {&mesh, &textures_.Get(material.MainTexture().Name(), object),
         // A mirroring transform turns the winding around.
         glm::determinant(linear) < 0.0f,
         // Unlit surfaces stand outside the light, so they shade nothing either.
         renderer.CastsShadows() && !material.Unlit(), material.Unlit()},
        (view * model[3]).z,
        {model,
         {normals[0], normals[1], normals[2]},
         material.GetColor(),
         // Textures repeat, so only the fraction of an offset counts; dropping the whole
         // part keeps an offset that grows for hours precise.
         glm::fract(material.TextureOffset())},
    };
    // The material's alpha alone decides this, not the texture's. Returning here also keeps
    // blended objects out of the caster bounds.
    if (item.instance.color.a < 1.0f) {
        transparent_.push_back(item);
        return;
    }
    opaque_.push_back(item);
    if (!item.look.castsShadows) {
        return;
    }
    // The three bits of corner choose max or min for x, y and z: 5 is binary 101, so max x, min y,
    // max z. All eight are transformed because under a rotation any of them may end up outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                              (corner & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                              (corner & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
        casters_.Add(glm::vec3(model * glm::vec4(local, 1.0f)));
    }
}

void GlRenderer::BuildBatches() {
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        const Look& x = a.look;
        const Look& y = b.look;
        // Brings equal looks together, with the mesh key standing in for the mesh pointer. A field
        // added to Look's comparison belongs here too, or items that could share a batch end up
        // scattered among others.
        return std::tie(a.key, x.texture->id, x.mirrored, x.castsShadows, x.unlit) <
               std::tie(b.key, y.texture->id, y.mirrored, y.castsShadows, y.unlit);
    });
    // Blended surfaces go far to near so each shows what lies behind it.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    instances_.clear();
    const auto group = [this](const std::vector<DrawItem>& items, std::vector<Batch>& batches) {
        batches.clear();
        for (const DrawItem& item : items) {
            // Only neighbours are merged: looks A, A, B, A make three batches. For transparent
            // items this preserves the far to near order.
            if (batches.empty() || batches.back().look != item.look) {
                // Both lists share one instance array, so first counts from its start: after 5
                // opaque instances the first transparent batch starts at 5.
                batches.push_back({item.look, instances_.size(), 0});
            }
            instances_.push_back(item.instance);
            ++batches.back().count;
        }
    };
    group(opaque_, opaqueBatches_);
    group(transparent_, transparentBatches_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Fresh storage each frame spares the driver from waiting for draws that still read the last
    // frame's data. Both passes use this one upload.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(GlInstance)),
                 instances_.data(), GL_STREAM_DRAW);
}

// The caller has already bound the framebuffer and put the program in use. A uniform location of
// -1 is ignored by GL, which lets the shadow pass leave out gloss and unlit.
void GlRenderer::DrawBatches(const std::vector<Batch>& batches, GLint glossUniform,
                             GLint cutoutUniform, GLint unlitUniform, Pass pass) {
    glActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
    for (const Batch& batch : batches) {
        const Look& look = batch.look;
        if (pass == Pass::Shadow && !look.castsShadows) {
            continue;
        }
        glBindVertexArray(look.mesh->vertexArray);
        // Attribute pointers are stored in the bound vertex array, so this must follow the bind.
        // Pointing them at the batch's first instance does the work of a base instance, which
        // OpenGL 3.3 and ES 3.0 lack.
        GlMeshCache::PointInstanceAttributes(instanceBuffer_, batch.first);
        glBindTexture(GL_TEXTURE_2D, look.texture->id);
        glUniform1f(glossUniform, look.texture->gloss);
        glUniform1i(cutoutUniform, look.texture->cutout ? 1 : 0);
        glUniform1i(unlitUniform, look.unlit ? 1 : 0);
        // Cutouts such as nets show both sides through their holes.
        if (pass == Pass::Lit && !look.texture->cutout) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        // Meshes are wound outward in the scene's left-handed frame, which the camera's
        // projection keeps: seen from the front, their triangles run clockwise on screen.
        glFrontFace(look.mirrored ? GL_CCW : GL_CW);
        glDrawElementsInstanced(GL_TRIANGLES, look.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(batch.count));
        ++drawCalls_;
    }
}

void GlRenderer::DrawShadowMap(const LightSetup& lights) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_->Framebuffer());
    glViewport(0, 0, shadowMap_->Size(), shadowMap_->Size());
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(depth_->Id());
    glUniformMatrix4fv(depthUniforms_.viewProjection, 1, GL_FALSE,
                       glm::value_ptr(lights.shadowViewProjection));
    glUniform1i(depthUniforms_.texture, kMainTextureUnit);
    // Depth pushed slightly away keeps lit surfaces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first number grows with the slope of the surface towards the light, the second is a
    // constant push.
    glPolygonOffset(1.5f, 4.0f);
    DrawBatches(opaqueBatches_, -1, depthUniforms_.cutout, -1, Pass::Shadow);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawLit(const Camera& camera, const LightSetup& lights) {
    const LitUniforms& u = litUniforms_;
    glUseProgram(lit_->Id());
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    // Takes a world point through the light's clip space to shadow map coordinates and depth.
    const glm::mat4 shadowMatrix = ClipToTexture() * lights.shadowViewProjection;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(camera.GetTransform().Position()));
    glUniform3fv(u.skyColor, 1, glm::value_ptr(kSkyColor));
    glUniform3fv(u.groundColor, 1, glm::value_ptr(kGroundColor));
    glUniform1i(u.texture, kMainTextureUnit);
    glUniform1i(u.shadowMap, kShadowMapUnit);
    glUniform1i(u.lightCount, lights.count);
    // The whole arrays are sent whatever the number of lights; lightCount tells how many entries
    // are in use.
    glUniform4fv(u.lightPosition, kMaxLights, glm::value_ptr(lights.position[0]));
    glUniform4fv(u.lightDirection, kMaxLights, glm::value_ptr(lights.direction[0]));
    glUniform4fv(u.lightColor, kMaxLights, glm::value_ptr(lights.color[0]));
    glUniform1i(u.shadowLight, lights.shadowLight);
    glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->Texture());

    DrawBatches(opaqueBatches_, u.gloss, u.cutout, u.unlit, Pass::Lit);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones in front of them, but write no depth and so
    // cannot hide each other.
    glDepthMask(GL_FALSE);
    DrawBatches(transparentBatches_, u.gloss, u.cutout, u.unlit, Pass::Lit);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Zero, negative and NaN scales all fail the comparison and mean full size; anything above 1 is
// cut to 1.
void GlRenderer::SetRenderScale(float scale) {
    renderScale_ = scale > 0.0f ? std::min(scale, 1.0f) : 1.0f;
}

void GlRenderer::Render(const Scene& scene, const Camera& camera, glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    GLint target = 0;
    // Must be read before anything below binds another framebuffer.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    drawCalls_ = 0;

    Collect(scene, camera);
    if (lights_.size() > std::size_t(kMaxLights) && !warnedLights_) {
        warnedLights_ = true;
        Log::Warning(std::to_string(lights_.size()) + " lights are on; only the first " +
                     std::to_string(kMaxLights) + " in scene order light the scene");
    }
    BuildBatches();
    const LightSetup lights = SetUpLights(lights_, casters_);

    // State left by other drawing code, the overlay included, is reset here. The scissor test and
    // the write masks also limit glClear, so a leftover one would leave parts of the old frame
    // standing.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // With no light to cast shadows or nothing opaque to draw, the pass is skipped and the map
    // keeps its earlier contents.
    if (lights.shadowLight >= 0 && !opaqueBatches_.empty()) {
        if (const int shadowSize = ShadowMapSize(renderScale_); shadowSize != shadowMap_->Size()) {
            shadowMap_ = std::make_unique<GlShadowMap>(shadowSize);
        }
        DrawShadowMap(lights);
    }
    // At scale 0.75 a frame of 1279 by 720 is drawn at 959 by 540. The floor of one pixel keeps
    // tiny frames from getting empty buffers.
    const glm::ivec2 drawn =
        glm::max(glm::ivec2(glm::round(glm::vec2(size) * renderScale_)), glm::ivec2(1));
    // A device too slow for full size finds multisampling dearer than the pixels it
    // smooths; the stretch's filter softens the edges instead.
    glBindFramebuffer(GL_FRAMEBUFFER,
                      targets_->Prepare(drawn, GLuint(target), renderScale_ >= 1.0f));
    glViewport(0, 0, drawn.x, drawn.y);
    glClearColor(kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawLit(camera, lights);
    // Keeps later buffer bindings, such as the overlay's, from altering the last mesh's vertex
    // array.
    glBindVertexArray(0);

    targets_->CopyTo(GLuint(target), size);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    lastTarget_ = GLuint(target);
    lastSize_ = size;
    // The overlay comes after the copy, so it is drawn straight into the target at full size and
    // is never stretched.
    if (overlay_) {
        glViewport(0, 0, size.x, size.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        overlay_(size);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    }
}

// Reads the target as it is now, not a kept copy of the frame. For a window this must happen
// before the buffers are swapped, as the back buffer's contents are undefined afterwards. Rows
// come bottom first, as GL delivers them; before the first frame the image is empty.
RgbaImage GlRenderer::ReadPixels() const {
    RgbaImage image;
    if (lastSize_.x <= 0 || lastSize_.y <= 0) {
        return image;
    }
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, lastTarget_);
    image.width = lastSize_.x;
    image.height = lastSize_.y;
    image.rgba.resize(std::size_t(image.width) * image.height * 4);
    // Rows must be packed without gaps to fit the vector: under an alignment of 8, a row of 3
    // pixels would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
    return image;
}

std::string GlRenderer::WritePng(const std::string& path) const {
    const RgbaImage image = ReadPixels();
    if (image.Empty()) {
        return "cannot write \"" + path + "\": no frame has been drawn yet";
    }
    // The qualifier is needed because inside the class the member WritePng hides the free
    // function.
    return engine::WritePng(image, path);
}

} // namespace engine
