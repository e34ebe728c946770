#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/text.h"

namespace engine {

class Font;

// One glyph of laid-out text: which glyph and where its pen sits on the baseline.
struct PlacedGlyph {
    int glyph = 0;
    glm::vec2 pen{0.0f};
};

// Text laid out around the widget's centre, in pixels, y up.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs; // in reading order; line breaks place nothing
    glm::vec2 size{0.0f};            // widest line's advance by the lines' height
};

// Lays out UTF-8 text in the font at fontSize pixels: advances with kerning, lines
// lineHeight apart, each line centred on x = 0 or starting at -boxWidth / 2, the block
// centred on y = 0. Nothing for a font size of 0 or less, or not finite.
TextLayout LayoutText(const Font& font, std::string_view text, float fontSize,
                      TextAlignment alignment, float boxWidth);

} // namespace engine
