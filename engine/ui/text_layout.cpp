/*
 * Layout takes two passes. The first sets pens along x and records each line's first glyph and
 * width; the second, knowing the widths and the number of lines, shifts every line into place.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

struct Line {
    std::size_t firstGlyph = 0;
    float width = 0.0f;
};

} // namespace

TextLayout LayoutText(const Font& font, std::string_view text, float fontSize,
                      TextAlignment alignment, float boxWidth) {
    TextLayout layout;
    if (!(fontSize > 0.0f) || !std::isfinite(fontSize) || text.empty()) {
        return layout;
    }
    // Pens first along each line from x = 0; lines are shifted into place after.
    std::vector<Line> lines(1);
    // -1 means no left neighbour, as glyph 0 is a real one; a line break resets it so kerning does
    // not reach across lines.
    int previous = -1;
    for (const char32_t codepoint : DecodeUtf8(text)) {
        if (codepoint == U'\n') {
            lines.push_back({layout.glyphs.size(), 0.0f});
            previous = -1;
            continue;
        }
        const int glyph = font.GlyphIndex(codepoint);
        // The line's width doubles as its pen, so it ends up holding all kerning and advances.
        float& pen = lines.back().width;
        if (previous >= 0) {
            pen += font.Kerning(previous, glyph, fontSize);
        }
        layout.glyphs.push_back({glyph, {pen, 0.0f}});
        pen += font.Advance(glyph, fontSize);
        previous = glyph;
    }

    const LineMetrics metrics = font.Metrics(fontSize);
    const float lineHeight = metrics.LineHeight();
    // The gap counts only between lines: ascent 8, descent -2 and gap 1 give 10 for one line, 21
    // for two.
    const float height =
        metrics.ascent - metrics.descent + lineHeight * static_cast<float>(lines.size() - 1);
    float width = 0.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const std::size_t end =
            i + 1 < lines.size() ? lines[i + 1].firstGlyph : layout.glyphs.size();
        const float left = alignment == TextAlignment::Left ? -boxWidth * 0.5f : -line.width * 0.5f;
        // In that two-line case the baselines are 2.5 and -8.5, and the block spans 10.5 to -10.5.
        const float baseline = height * 0.5f - metrics.ascent - lineHeight * static_cast<float>(i);
        for (std::size_t g = line.firstGlyph; g < end; ++g) {
            layout.glyphs[g].pen += glm::vec2(left, baseline);
        }
        width = std::max(width, line.width);
    }
    layout.size = {width, height};
    return layout;
}

} // namespace engine
