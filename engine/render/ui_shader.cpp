/*
 * Builds the program for textured, coloured quads from one pair of shader bodies that serve both
 * desktop OpenGL and OpenGL ES. Each body gets its version line as it is compiled, and a stage
 * that fails is logged and comes back as 0. The two stages are linked only when both compiled, and
 * the caller gets 0 if either step fails.
 */
#include "engine/render/ui_shader.h"

#include <string>

#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// Bodies valid both as GLSL 3.30 core and GLSL ES 3.00; the version line goes in front.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// GLSL ES gives fragment shaders no default float precision, so this body would not compile there
// without its precision line; desktop GLSL accepts the line too.
constexpr const char* kFragmentBody = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating NUL. At least one byte is kept so an object without a log
    // gives "", and returning through c_str() cuts the text at the first NUL.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.c_str();
}

GLuint Compile(GLenum stage, const char* body, const char* name) {
    const std::string source =
        std::string(epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n") + body;
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error(std::string("widget ") + name +
                   " shader does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

unsigned int CreateUiProgram() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexBody, "vertex");
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentBody, "fragment");
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            Log::Error("widget shaders do not link: " + InfoLog(program, true));
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Deleting 0 is ignored, so a failed stage needs no test here. A shader still attached to the
    // program is only marked, and goes when the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

} // namespace engine
