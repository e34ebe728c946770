/*
 * Checks the path from bytes to placed glyphs: UTF-8 decoding, font loading and its error
 * messages, and the layout of lines. The layout tests take their expected numbers from the font's
 * own advances and metrics, so they hold no measured pixel positions. They need the regular font
 * to be installed, whereas the tests of failing loads and of decoding do not.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/font_set.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // The fatal assertion keeps test bodies from running with a null font.
    void SetUp() override {
        font = fonts.Get(false);
        ASSERT_NE(font, nullptr) << "the DejaVu font is missing";
    }

    // The width of one character on its own, without kerning, as a yardstick for laid-out pairs.
    float AdvanceOf(char32_t codepoint, float size) const {
        return font->Advance(font->GlyphIndex(codepoint), size);
    }

    FontSet fonts;
    const Font* font = nullptr;
};

TEST_F(TextLayoutTest, WidthGrowsWithTheFontSizeAndKerningPullsPairsTogether) {
    const float small = LayoutText(*font, "Table football", 32.0f, TextAlignment::Center, 0).size.x;
    const float large = LayoutText(*font, "Table football", 64.0f, TextAlignment::Center, 0).size.x;
    EXPECT_GT(small, 100.0f);
    EXPECT_NEAR(large, 2.0f * small, 1e-3f);

    const float pair = LayoutText(*font, "AV", 64.0f, TextAlignment::Center, 0).size.x;
    // Kerning must take off more than a whole pixel, which rounding error could not do.
    EXPECT_LT(pair, AdvanceOf(U'A', 64.0f) + AdvanceOf(U'V', 64.0f) - 1.0f);
    const float plain = LayoutText(*font, "HH", 64.0f, TextAlignment::Center, 0).size.x;
    EXPECT_FLOAT_EQ(plain, 2.0f * AdvanceOf(U'H', 64.0f)) << "no kerning between straight stems";
}

TEST_F(TextLayoutTest, LinesAreCentredOrStartAtTheLeftEdgeAndTheBlockIsCentred) {
    const LineMetrics metrics = font->Metrics(40.0f);
    const float wide = AdvanceOf(U'W', 40.0f) * 3.0f;
    const float narrow = AdvanceOf(U'i', 40.0f);
    for (const TextAlignment alignment : {TextAlignment::Center, TextAlignment::Left}) {
        const TextLayout layout = LayoutText(*font, "WWW\ni", 40.0f, alignment, 400.0f);
        // Three W's and one i; the line break yields no glyph, so glyphs[3] starts the second
        // line.
        ASSERT_EQ(layout.glyphs.size(), 4u);
        EXPECT_FLOAT_EQ(layout.size.x, wide);
        // Two lines are one full line from ascent to descent plus one step between baselines. The
        // descent is subtracted because it is negative, below the baseline.
        EXPECT_FLOAT_EQ(layout.size.y, metrics.ascent - metrics.descent + metrics.LineHeight());

        const glm::vec2 first = layout.glyphs[0].pen;
        const glm::vec2 second = layout.glyphs[3].pen;
        // Pens are measured from the block's centre with y upwards, so the first baseline lies one
        // ascent below the top edge at half the height.
        EXPECT_FLOAT_EQ(first.y, layout.size.y * 0.5f - metrics.ascent);
        EXPECT_FLOAT_EQ(second.y, first.y - metrics.LineHeight());
        if (alignment == TextAlignment::Center) {
            EXPECT_FLOAT_EQ(first.x, -wide * 0.5f);
            EXPECT_FLOAT_EQ(second.x, -narrow * 0.5f);
        } else {
            // Left alignment starts at the edge of the 400-wide box, -400 / 2, whatever the line's
            // own width.
            EXPECT_FLOAT_EQ(first.x, -200.0f);
            EXPECT_FLOAT_EQ(second.x, -200.0f);
        }
    }
}

TEST_F(TextLayoutTest, SizesThatShowNothingLayOutNothing) {
    // NaN compares false with everything, so a plain "size <= 0" check would let it through;
    // infinity passes such a check too.
    for (const float size : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()}) {
        const TextLayout layout = LayoutText(*font, "3", size, TextAlignment::Center, 0);
        EXPECT_TRUE(layout.glyphs.empty()) << size;
        EXPECT_EQ(layout.size, glm::vec2(0.0f)) << size;
    }
}

TEST(FontTest, AMissingFontIsReportedOnceWithItsPath) {
    LogCapture log;
    FontSet fonts("/nonexistent/fonts");
    // The repeated request for the regular font adds no second message, while the bold one has a
    // path and a message of its own.
    EXPECT_EQ(fonts.Get(false), nullptr);
    EXPECT_EQ(fonts.Get(false), nullptr);
    EXPECT_EQ(fonts.Get(true), nullptr);
    const std::string tail = ": cannot open the font file (No such file or directory); its text "
                             "is not drawn (the font comes from fonts-dejavu-core)";
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"/nonexistent/fonts/DejaVuSans.ttf" + tail,
                                        "/nonexistent/fonts/DejaVuSans-Bold.ttf" + tail}));
}

TEST(FontTest, AFileThatIsNoFontIsRefused) {
    const std::string path = std::string(TF_SOURCE_DIR) + "/tests/fixtures/input/swipe.txt";
    std::string error;
    EXPECT_EQ(Font::Load(path, error), nullptr);
    EXPECT_EQ(error, path + ": not a TrueType font");
}

TEST(Utf8Test, DecodesCodePointsAndReplacesEachBrokenSequence) {
    struct Case {
        const char* text;
        std::u32string decoded;
    };
    // Some literals are split before "b" because a \x escape swallows every hex digit after it. A
    // broken sequence yields one U+FFFD as a whole, not one per byte: the four bytes F4 90 80 80
    // give a single one. The first case has sequences of one, two, three and four bytes.
    const Case cases[] = {
        {"A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"A\u00E9\u20AC\U0001F600"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"a\xE2\x82"
         "b",
         U"a\uFFFDb"},                   // cut short
        {"\xC0\xAF", U"\uFFFD"},         // overlong "/"
        {"\xED\xA0\x80", U"\uFFFD"},     // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"}, // beyond U+10FFFF
        {"\x80x", U"\uFFFDx"},           // a stray continuation byte
        {"\xE2\x82", U"\uFFFD"},         // cut off at the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.text), c.decoded) << ::testing::PrintToString(std::string(c.text));
    }
}

} // namespace
} // namespace engine
