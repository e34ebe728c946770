#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

struct stbtt_fontinfo;

namespace engine {

// Vertical measures of a font at one size, in pixels: ascent above the baseline, descent
// below it (negative), and the gap between one line's descent and the next's ascent.
struct LineMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;

    float LineHeight() const { return ascent - descent + lineGap; }
};

// A glyph's ink box relative to its pen position on the baseline, y up, in pixels.
struct InkBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

// One TrueType face read from a file. Sizes are em sizes in pixels.
class Font {
public:
    // The font, or nullptr with error set to "<path>: <what went wrong>".
    static std::unique_ptr<Font> Load(const std::filesystem::path& path, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Pixels per font unit at the size.
    float Scale(float fontSize) const;
    LineMetrics Metrics(float fontSize) const;
    // The glyph that draws the code point; 0, the font's missing-glyph box, for none.
    int GlyphIndex(char32_t codepoint) const;
    float Advance(int glyph, float fontSize) const;
    // The extra advance between two glyphs, usually negative.
    float Kerning(int left, int right, float fontSize) const;
    InkBox Ink(int glyph, float fontSize) const;

    // For rasterising glyphs.
    const stbtt_fontinfo& Info() const { return *info_; }

private:
    Font() = default;

    std::filesystem::path path_;
    std::vector<unsigned char> data_; // the font info points into it
    std::unique_ptr<stbtt_fontinfo> info_;
};

} // namespace engine
