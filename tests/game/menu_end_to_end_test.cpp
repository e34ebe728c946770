#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

using MenuEndToEnd = ShippedMatchTest;

float MeanLuminance(const engine::RgbaImage& image) {
    double sum = 0.0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::vec4 c = image.At(x, y);
            sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        }
    }
    return image.Empty() ? 0.0f : static_cast<float>(sum / (double(image.width) * image.height));
}

TEST_F(MenuEndToEnd, TheNextMatchIsPlayedOnAClearTable) {
    Click({960, 560}); // Start
    StandComputerRodsAside();
    ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    Seconds(0.5f);
    const float first = MeanLuminance(DrawFrame());
    ASSERT_GT(first, 0.1f);

    ASSERT_NO_FATAL_FAILURE(WinTheMatch());
    EXPECT_LT(MeanLuminance(DrawFrame()), first * 0.6f) << "the result is shown over a dark table";
    Click({300, 700}); // the accepting touch
    Click({560, 240}); // level 1: the full start
    StandComputerRodsAside();
    ASSERT_TRUE(RunUntil([&] { return BallIdle(); }, 5.0f));
    ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    Seconds(0.5f);
    EXPECT_NEAR(Get<newImageFader>("UI/Dark Image").AlphaValue(), 0.0f, 0.02f);
    EXPECT_NEAR(MeanLuminance(DrawFrame()), first, first * 0.08f) << "as bright as the first";
}

} // namespace
} // namespace game::testing
