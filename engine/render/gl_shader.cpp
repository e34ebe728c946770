/*
 * Turns a vertex and a fragment source into one linked GL program, or into null plus an error
 * text. Create compiles the vertex stage, then the fragment stage, then links, and stops at the
 * first failure after deleting the GL objects it made so far. Compile puts the version header in
 * front of a source, and InfoLog fetches the driver's text for a shader or a program. The context
 * must be current from the start, since even the header depends on it.
 */
#include "engine/render/gl_shader.h"

#include <string>

namespace engine {

namespace {

std::string Header() {
    if (epoxy_is_desktop_gl()) {
        return "#version 330 core\n";
    }
    // GLSL ES gives fragment shaders no default precision for float, and neither stage one for
    // sampler2DShadow, so sources that use them would not compile without these lines.
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2DShadow;\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null and is 0 without a log; one byte at least leaves
    // room for that null. For "abc" the length is 4 and written is 3, so the resize below drops
    // the null.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    GLsizei written = 0;
    isProgram ? glGetProgramInfoLog(object, GLsizei(log.size()), &written, log.data())
              : glGetShaderInfoLog(object, GLsizei(log.size()), &written, log.data());
    log.resize(static_cast<std::size_t>(written));
    return log;
}

GLuint Compile(GLenum stage, std::string_view source, std::string& log) {
    const std::string text = Header() + std::string(source);
    const char* data = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &data, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<GlProgram> GlProgram::Create(std::string_view name, std::string_view vertex,
                                             std::string_view fragment, std::string& error) {
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
    if (vs == 0) {
        error = "shader program \"" + std::string(name) + "\": vertex stage: " + log;
        return nullptr;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
    if (fs == 0) {
        glDeleteShader(vs);
        error = "shader program \"" + std::string(name) + "\": fragment stage: " + log;
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // While attached, a shader is merely marked for deletion; it goes when the program does, so
    // the program's id is all that has to be kept.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader program \"" + std::string(name) + "\": link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

} // namespace engine
