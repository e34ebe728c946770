#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace engine {

// A linked vertex and fragment program. The sources hold no #version line: the right one
// for the current context (OpenGL 3.3 core or OpenGL ES 3.0) is put in front.
class GlProgram {
public:
    // Needs a current context. nullptr when a stage does not compile or the program does
    // not link; error then names the program and holds the driver's log.
    static std::unique_ptr<GlProgram> Create(std::string_view name, std::string_view vertex,
                                             std::string_view fragment, std::string& error);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    GLuint Id() const { return id_; }
    // -1 for a uniform the program does not use; setting -1 is a no-op in OpenGL.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    explicit GlProgram(GLuint id) : id_(id) {}

    GLuint id_;
};

} // namespace engine
