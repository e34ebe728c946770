/*
 * Builds shader programs from short sources in an 8x8 offscreen context and checks both outcomes.
 * A build started as a GlProgramBuild, waited for and then finished must give a usable program, or
 * the same error text as GlProgram::Create gives for the same sources. The last test takes the
 * renderer's own programs down that path, one wait a turn, before it hands them to
 * GlRenderer::Create. Where no context can be made, the tests skip.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/gl_renderer.h"
#include "engine/render/gl_shader.h"
#include "engine/render/offscreen_context.h"
#include "render_gl_driver_leaks.h"

namespace engine {
namespace {

constexpr const char* kVertex = "layout(location = 0) in vec3 aPosition;\n"
                                "out vec3 vColour;\n"
                                "void main() { vColour = aPosition; "
                                "gl_Position = vec4(aPosition, 1.0); }\n";
// The output has to depend on uGain: a linker may drop a uniform that nothing uses, and its lookup
// would then find no location.
constexpr const char* kFragment = "in vec3 vColour;\n"
                                  "uniform float uGain;\n"
                                  "out vec4 colour;\n"
                                  "void main() { colour = vec4(vColour * uGain, 1.0); }\n";
// Takes the vertex stage's output as another type: both stages compile, the link fails.
constexpr const char* kUnmatchedFragment = "in vec4 vColour;\n"
                                           "out vec4 colour;\n"
                                           "void main() { colour = vColour; }\n";
constexpr const char* kBroken = "void main() { this is not a shader }\n";

class GlProgramBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        OffscreenContext::Result made = OffscreenContext::Create({8, 8});
        if (!made.context) {
            GTEST_SKIP() << "no offscreen OpenGL context here: " << made.error;
        }
        context_ = std::move(made.context);
        fixtures::KeepGlDriversLoaded();
    }

    // Declared in the fixture, so it outlives the programs and builds that are locals of a test
    // body and need a context when they are destroyed.
    std::unique_ptr<OffscreenContext> context_;
};

TEST_F(GlProgramBuildTest, AProgramWaitedForFinishesIntoAUsableProgram) {
    GlProgramBuild build("test", kVertex, kFragment);
    EXPECT_FALSE(build.Waited());
    build.Wait();
    EXPECT_TRUE(build.Waited());
    EXPECT_TRUE(build.Ready());
    std::string error;
    const std::unique_ptr<GlProgram> program = build.Finish(error);
    ASSERT_TRUE(program) << error;
    // OpenGL gives -1 for a name it does not know; 0 is a valid location.
    EXPECT_GE(program->Uniform("uGain"), 0);
}

TEST_F(GlProgramBuildTest, EachFailureNamesTheProgramAndItsStage) {
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* expected;
    };
    for (const Case& c : {Case{kBroken, kFragment, "shader program \"test\": vertex stage: "},
                          Case{kVertex, kBroken, "shader program \"test\": fragment stage: "},
                          Case{kVertex, kUnmatchedFragment, "shader program \"test\": link: "}}) {
        std::string error;
        EXPECT_FALSE(GlProgram::Create("test", c.vertex, c.fragment, error)) << c.expected;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the driver's own message after it may read as it likes.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        // Waited for in a turn of its own first, it fails the same way.
        GlProgramBuild build("test", c.vertex, c.fragment);
        build.Wait();
        std::string later;
        EXPECT_FALSE(build.Finish(later));
        EXPECT_EQ(later, error);
    }
}

TEST_F(GlProgramBuildTest, TheRendererIsMadeFromProgramsWaitedForOneATurn) {
    std::string error;
    const std::unique_ptr<GlRenderer::Programs> programs = GlRenderer::StartPrograms(error);
    ASSERT_TRUE(programs) << error;
    int turns = 0;
    // Each true stands for one program waited for; false means that none was left to wait for.
    while (programs->WaitForNext()) {
        ++turns;
    }
    EXPECT_EQ(turns, 2); // lit, depth
    EXPECT_TRUE(programs->lit.Waited() && programs->depth.Waited());
    EXPECT_TRUE(GlRenderer::Create(*programs, error)) << error;
}

} // namespace
} // namespace engine
