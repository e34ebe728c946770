/*
 * Draws a scene's user interface over whatever the framebuffer already holds. For each frame the
 * builder turns the scene into vertices and batches, changed glyph atlas rows are copied to the
 * GPU, and the batches are drawn in list order, each with its own texture. The constructor, Draw
 * and the destructor all call OpenGL, so each needs the same context current. If the shader
 * program cannot be made, program_ stays zero and drawing does nothing.
 */
#include "engine/render/ui_renderer.h"

#include <cstddef>
#include <vector>

#include <epoxy/gl.h>
#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/render/ui_shader.h"

namespace engine {

namespace {

// Leaves the texture bound, which the glTexImage2D calls after it rely on. The default minifying
// filter needs mipmaps, and with only level 0 uploaded the texture would be incomplete without
// GL_LINEAR.
void SetSampling(GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

UiRenderer::UiRenderer(FontSet fonts) : builder_(std::move(fonts)) {
    program_ = CreateUiProgram();
    if (!program_) {
        return;
    }
    screenSizeUniform_ = glGetUniformLocation(program_, "uScreenSize");
    glUseProgram(program_);
    // glUniform1i acts on the program in use, hence glUseProgram first. Unit 0 matches the unit
    // Draw activates.
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    // Must be bound before the attribute pointers are set, since each pointer records the buffer
    // bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    // Coverage as white of that alpha. Stored as such, not swizzled from one channel:
    // WebGL 2 has no texture swizzles.
    const int size = builder_.Atlas().Size();
    glGenTextures(1, &atlasTexture_);
    SetSampling(atlasTexture_);
    // Only reserves storage; UploadAtlas fills in rows as they change.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    SetSampling(whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glBindTexture(GL_TEXTURE_2D, 0);
}

UiRenderer::~UiRenderer() {
    // Zero means the constructor returned before creating any of the objects below.
    if (!program_) {
        return;
    }
    glDeleteTextures(1, &whiteTexture_);
    glDeleteTextures(1, &atlasTexture_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

void UiRenderer::Draw(const Scene& scene, glm::ivec2 framebufferSize) {
    if (!program_) {
        return;
    }
    const UiDrawList list = builder_.Build(scene);
    // Comes after Build, so that atlas rows changed while building reach the texture before the
    // batches sample it.
    UploadAtlas();
    if (list.vertices.empty()) {
        return;
    }

    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    // Without a depth test, later batches cover earlier ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so that opaque stays opaque: alpha 0.5 over 1 gives 0.5 +
    // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glUseProgram(program_);
    const glm::vec2 screen = glm::max(list.screenSize, glm::vec2(1.0f));
    glUniform2f(screenSizeUniform_, screen.x, screen.y);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& batch : list.batches) {
        glBindTexture(GL_TEXTURE_2D,
                      batch.texture.empty() ? atlasTexture_ : Texture(batch.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                     static_cast<GLsizei>(batch.vertexCount));
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

unsigned int UiRenderer::Texture(const std::string& name) {
    const unsigned int texture = lookup_ ? lookup_(name) : 0;
    if (texture) {
        return texture;
    }
    // insert reports true only for a new name, so a missing texture is logged once and not on
    // every frame.
    if (warned_.insert(name).second) {
        Log::Warning("no texture \"" + name + "\" for an image; it shows its colour alone");
    }
    return whiteTexture_;
}

void UiRenderer::UploadAtlas() {
    const auto [first, end] = builder_.Atlas().TakeChangedRows();
    // The range is half-open, so equal ends mean no row changed.
    if (first == end) {
        return;
    }
    const GlyphAtlas& atlas = builder_.Atlas();
    const auto from = static_cast<std::size_t>(first) * atlas.Size();
    const auto count = static_cast<std::size_t>(end - first) * atlas.Size();
    // Starts all white and then replaces only each fourth byte: coverage 128 becomes 255, 255,
    // 255, 128.
    std::vector<unsigned char> white(count * 4, 255);
    for (std::size_t i = 0; i < count; ++i) {
        white[i * 4 + 3] = atlas.Pixels()[from + i];
    }
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas.Size(), end - first, GL_RGBA,
                    GL_UNSIGNED_BYTE, white.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace engine
