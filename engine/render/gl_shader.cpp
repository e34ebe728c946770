/*
 * Turns vertex and fragment source into linked OpenGL programs in two phases. Constructing a
 * GlProgramBuild hands both stages and the link to the driver without reading any status. Wait()
 * later reads the results once and keeps the first failure as text, and Finish() either passes
 * that text on or moves the program into a GlProgram. GlProgram::Create runs both phases back to
 * back.
 */
#include "engine/render/gl_shader.h"

#include <string>

namespace engine {

namespace {

// GLSL wants #version ahead of any other code, so this text goes first. ES has no default
// precision for floats in fragment shaders or for sampler2DShadow, hence the extra lines.
std::string Header() {
    if (epoxy_is_desktop_gl()) {
        return "#version 330 core\n";
    }
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2DShadow;\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null, while written does not, so the resize below
    // drops it: 120 reported leaves 119 characters.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    GLsizei written = 0;
    isProgram ? glGetProgramInfoLog(object, GLsizei(log.size()), &written, log.data())
              : glGetShaderInfoLog(object, GLsizei(log.size()), &written, log.data());
    log.resize(static_cast<std::size_t>(written));
    return log;
}

GLuint StartStage(GLenum stage, std::string_view source) {
    const std::string text = Header() + std::string(source);
    const char* data = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &data, nullptr);
    glCompileShader(shader);
    return shader;
}

bool Compiled(GLuint shader, std::string& log) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = InfoLog(shader, false);
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<GlProgram> GlProgram::Create(std::string_view name, std::string_view vertex,
                                             std::string_view fragment, std::string& error) {
    return GlProgramBuild(name, vertex, fragment).Finish(error);
}

GlProgramBuild::GlProgramBuild(std::string_view name, std::string_view vertex,
                               std::string_view fragment)
    : name_(name), vertex_(StartStage(GL_VERTEX_SHADER, vertex)),
      fragment_(StartStage(GL_FRAGMENT_SHADER, fragment)), program_(glCreateProgram()) {
    // Linking before the stages' status is read lets the driver go on with both.
    glAttachShader(program_, vertex_);
    glAttachShader(program_, fragment_);
    glLinkProgram(program_);
}

GlProgramBuild::~GlProgramBuild() {
    // A shader still attached is only marked here and goes away with its program.
    glDeleteShader(vertex_);
    glDeleteShader(fragment_);
    glDeleteProgram(program_);
}

bool GlProgramBuild::Ready() const {
    if (program_ == 0 || !epoxy_has_gl_extension("GL_KHR_parallel_shader_compile")) {
        return true;
    }
    GLint done = GL_TRUE;
    glGetProgramiv(program_, GL_COMPLETION_STATUS_KHR, &done);
    return done == GL_TRUE;
}

void GlProgramBuild::Wait() {
    if (waited_) {
        return;
    }
    // Set before the checks, so a failed build also counts as waited for and keeps its first
    // error.
    waited_ = true;
    std::string log;
    if (!Compiled(vertex_, log)) {
        error_ = "shader program \"" + name_ + "\": vertex stage: " + log;
        return;
    }
    if (!Compiled(fragment_, log)) {
        error_ = "shader program \"" + name_ + "\": fragment stage: " + log;
        return;
    }
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error_ = "shader program \"" + name_ + "\": link: " + InfoLog(program_, true);
    }
}

std::unique_ptr<GlProgram> GlProgramBuild::Finish(std::string& error) {
    Wait();
    if (!error_.empty()) {
        error = error_;
        return nullptr;
    }
    const GLuint linked = program_;
    // Ownership moves to the GlProgram; the destructor then deletes name 0, which OpenGL ignores.
    program_ = 0;
    return std::unique_ptr<GlProgram>(new GlProgram(linked));
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

} // namespace engine
