#include <string>

#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/offscreen_context.h"
#include "game/play/ball_script.h"
#include "game_fixture.h"
#include "tests/engine/render_gl_driver_leaks.h"

namespace game {
namespace {

using testing::GameTest;
using testing::kShippedScene;

// The shipped table drawn offscreen at half the screen's size, then read at the pixels
// where the camera shows known parts of it.
class ShippedTableRenderTest : public GameTest {
protected:
    static constexpr glm::ivec2 kSize{960, 540};

    bool Draw() {
        engine::OffscreenContext::Result offscreen = engine::OffscreenContext::Create(kSize);
        if (!offscreen.context) {
            ADD_FAILURE() << "no offscreen OpenGL context: " << offscreen.error;
            return false;
        }
        engine::fixtures::KeepGlDriversLoaded();
        std::string error;
        std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(error);
        if (!renderer) {
            ADD_FAILURE() << error;
            return false;
        }
        const auto* camera = scene->Find("Main Camera")->GetComponent<engine::Camera>();
        renderer->Render(*scene, *camera, kSize);
        drawCalls = renderer->DrawCalls();
        image = renderer->ReadPixels();
        renderer.reset();
        return true;
    }

    // The share of pixels around where the point shows that pass the test.
    template <class Test> float Share(glm::vec3 world, Test test) {
        const glm::vec2 centre = Pixel(world) * 0.5f; // drawn at half the screen's size
        int passed = 0;
        int counted = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = static_cast<int>(centre.x) + dx;
                const int y = static_cast<int>(centre.y) + dy;
                if (x >= 0 && y >= 0 && x < kSize.x && y < kSize.y) {
                    passed += test(image.At(x, y)) ? 1 : 0;
                    ++counted;
                }
            }
        }
        return counted ? static_cast<float>(passed) / counted : 0.0f;
    }

    glm::vec3 FigureBody(std::string_view path) {
        return Object(path).GetTransform().Position() + glm::vec3(0.0f, -0.042f, 0.0f);
    }

    engine::RgbaImage image;
    int drawCalls = 0;
};

TEST_F(ShippedTableRenderTest, BallFieldAndBothTeamsShowInTheirColours) {
    Load(kShippedScene);
    Frames(2);
    auto& ball = Get<engine::Renderer>("FootballTable/Ball");
    if (!ball.Visible()) {
        Get<BallScript>("FootballTable/Ball").ThrowInNewBall();
    }
    Frames(1);
    ASSERT_TRUE(ball.Visible());
    ASSERT_TRUE(Draw());

    const auto orange = [](glm::vec4 c) {
        return c.r > 0.8f && c.g > 0.25f && c.g < 0.75f && c.b < 0.3f;
    };
    const auto green = [](glm::vec4 c) {
        return c.g > c.r + 0.1f && c.g > c.b + 0.1f;
    };
    const auto blue = [](glm::vec4 c) {
        return c.b > c.r + 0.15f && c.b > c.g + 0.1f;
    };
    const auto red = [](glm::vec4 c) {
        return c.r > c.g + 0.15f && c.r > c.b + 0.15f;
    };

    EXPECT_GE(Share(Object("FootballTable/Ball").GetTransform().Position(), orange), 0.5f);
    // Between the red midfield and the blue striker rods, clear of every figure.
    EXPECT_GE(Share({0.15f, 0.826f, -0.06f}, green), 0.9f);
    EXPECT_GE(Share(FigureBody("FootballTable/Rods/Defense/DefenseMan1"), blue), 0.5f);
    EXPECT_GE(Share(FigureBody("FootballTable/Rods/OppDefense/OppDefenseMan1"), red), 0.5f);
    // And the colour tests tell the teams apart.
    EXPECT_LT(Share(FigureBody("FootballTable/Rods/Defense/DefenseMan1"), red), 0.2f);
}

// Batching keeps the table to a few calls however many figures and walls it has: one per
// mesh and material (and per casting or not), and the casters once more for the main
// light's shadow map. A change here is a change in what a frame costs, so it is pinned,
// well inside the budget of 60 calls a frame. The goals' see-through roofs are one batch
// of their own, drawn after the solid ones.
TEST_F(ShippedTableRenderTest, TheTableDrawsInAFixedFewCalls) {
    Load(kShippedScene);
    Frames(2);
    ASSERT_TRUE(Draw());
    EXPECT_EQ(drawCalls, 13) << "the table at the menu";
    Get<BallScript>("FootballTable/Ball").ThrowInNewBall();
    Frames(1);
    ASSERT_TRUE(Draw());
    EXPECT_EQ(drawCalls, 15) << "with the ball in play, one batch more in each pass";
    EXPECT_LE(drawCalls, 60);
    // Without the shadow map only the lit pass is left.
    for (engine::SceneObject* object : scene->AllObjects()) {
        if (auto* light = object->GetComponent<engine::Light>()) {
            light->SetCastsShadows(false);
        }
    }
    ASSERT_TRUE(Draw());
    EXPECT_EQ(drawCalls, 9) << "without shadows";
}

} // namespace
} // namespace game
