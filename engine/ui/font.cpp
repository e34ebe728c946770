/*
 * Loads a TrueType file into memory and measures its glyphs through stb_truetype. Load returns
 * either a font that is ready to use or nullptr with error filled in. The measuring methods read
 * values in font units and multiply them by Scale, so their results are in pixels for the given
 * font size.
 */
#include "engine/ui/font.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include <stb_truetype.h>

namespace engine {

namespace {

// The TrueType table directory header; anything shorter cannot be a font.
constexpr std::size_t kMinFontBytes = 12;

} // namespace

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path.string() + ": cannot open the font file (" + std::strerror(errno) + ")";
        return nullptr;
    }
    std::error_code code;
    // Anything but a regular file, such as a directory, counts as size 0 and is turned down below
    // as not a font. file_size reports failure as the largest value, which must not reach resize.
    const std::uintmax_t size =
        std::filesystem::is_regular_file(path, code) ? std::filesystem::file_size(path, code) : 0;
    if (code || size == static_cast<std::uintmax_t>(-1)) {
        error = path.string() + ": cannot read the font file (" + code.message() + ")";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font);
    font->path_ = path;
    font->data_.resize(size);
    // Also fails when the file has become shorter since it was measured.
    if (!file.read(reinterpret_cast<char*>(font->data_.data()),
                   static_cast<std::streamsize>(size))) {
        error = path.string() + ": cannot read the font file";
        return nullptr;
    }
    font->info_ = std::make_unique<stbtt_fontinfo>();
    // stb_truetype reads the header without knowing the buffer's length, so short data must not
    // reach it. Index 0 picks the first font of a collection.
    const int offset = font->data_.size() < kMinFontBytes
                           ? -1
                           : stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    // info_ keeps a pointer into data_, so data_ must not be resized or freed while the font is in
    // use.
    if (offset < 0 || !stbtt_InitFont(font->info_.get(), font->data_.data(), offset)) {
        error = path.string() + ": not a TrueType font";
        return nullptr;
    }
    return font;
}

Font::~Font() = default;

// Pixels per font unit, with fontSize as the height of the em: size 16 in a font of 2048 units per
// em gives 16 / 2048 = 0.0078125.
float Font::Scale(float fontSize) const {
    return stbtt_ScaleForMappingEmToPixels(info_.get(), fontSize);
}

LineMetrics Font::Metrics(float fontSize) const {
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
    const float scale = Scale(fontSize);
    return {ascent * scale, descent * scale, lineGap * scale};
}

// Gives 0, the missing-character glyph, for a codepoint the font lacks.
int Font::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
}

float Font::Advance(int glyph, float fontSize) const {
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &leftBearing);
    return advance * Scale(fontSize);
}

float Font::Kerning(int left, int right, float fontSize) const {
    return stbtt_GetGlyphKernAdvance(info_.get(), left, right) * Scale(fontSize);
}

// A glyph without an outline, such as a space, gives the default box.
InkBox Font::Ink(int glyph, float fontSize) const {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    if (!stbtt_GetGlyphBox(info_.get(), glyph, &x0, &y0, &x1, &y1)) {
        return {};
    }
    const float scale = Scale(fontSize);
    return {{x0 * scale, y0 * scale}, {x1 * scale, y1 * scale}};
}

} // namespace engine
