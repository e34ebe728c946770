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
    friend class GlProgramBuild;
    explicit GlProgram(GLuint id) : id_(id) {}

    GLuint id_;
};

// A program whose stages are sent to the driver to compile and link. A driver that can
// (KHR_parallel_shader_compile) does it aside, so the caller may do other work until
// Ready(); Finish() waits for what is left. Needs a current context throughout.
class GlProgramBuild {
public:
    GlProgramBuild(std::string_view name, std::string_view vertex, std::string_view fragment);
    GlProgramBuild(const GlProgramBuild&) = delete;
    GlProgramBuild& operator=(const GlProgramBuild&) = delete;
    ~GlProgramBuild();

    // True once Finish would not wait, or when the driver cannot tell.
    bool Ready() const;
    // Waits for the driver to build the program, once: a driver that builds only when
    // asked does it here, so the caller can give each program a turn of its own.
    void Wait();
    // As GlProgram::Create; call once.
    std::unique_ptr<GlProgram> Finish(std::string& error);
    bool Waited() const { return waited_; }

private:
    std::string name_;
    bool waited_ = false;
    std::string error_;
    GLuint vertex_ = 0;
    GLuint fragment_ = 0;
    GLuint program_ = 0;
};

} // namespace engine
