/*
 * Projects the field's corners and the edges of the goal mouths to pixels through the shipped
 * scene's camera and checks, for three landscape screens and a portrait one, that the points land
 * on the screen and span more than 70% of its width.
 */
#include "game_fixture.h"

namespace game::testing {
namespace {

// The resting view shows the whole field and both goal mouths on a tablet, a 16:9
// screen and a long phone alike.
TEST_F(GameTest, TheRestingViewShowsTheWholeFieldOnEveryAspect) {
    ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
    const glm::vec3 points[] = {{-0.6f, 0.825f, -0.35f}, {0.6f, 0.825f, -0.35f},
                                {-0.6f, 0.825f, 0.35f},  {0.6f, 0.825f, 0.35f},
                                {-0.6f, 0.89f, -0.1f},   {-0.6f, 0.89f, 0.1f},
                                {0.6f, 0.89f, -0.1f},    {0.6f, 0.89f, 0.1f}};
    for (const glm::vec2 screen : {glm::vec2(1024, 768), glm::vec2(1920, 1080),
                                   glm::vec2(2340, 1080), glm::vec2(1080, 1920)}) {
        screenSize = screen;
        // A frame runs between the size change and the projection, so that the camera can adapt to
        // the new screen first.
        Frame();
        // The extremes start at the opposite edges, so the first on-screen point replaces both. At
        // 1920 pixels wide the span must then exceed 1344.
        float left = screen.x;
        float right = 0.0f;
        for (const glm::vec3 point : points) {
            const glm::vec2 pixel = Pixel(point);
            EXPECT_GE(pixel.x, 0.0f) << screen.x << "x" << screen.y;
            EXPECT_LE(pixel.x, screen.x) << screen.x << "x" << screen.y;
            EXPECT_GE(pixel.y, 0.0f) << screen.x << "x" << screen.y;
            EXPECT_LE(pixel.y, screen.y) << screen.x << "x" << screen.y;
            left = std::min(left, pixel.x);
            right = std::max(right, pixel.x);
        }
        EXPECT_GT(right - left, 0.7f * screen.x) << "the field fills most of the width";
    }
}

} // namespace
} // namespace game::testing
