#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

struct stbrp_context;
struct stbrp_node;

namespace engine {

class Font;

// A glyph's bitmap in the atlas. Offsets place the bitmap relative to the pen on the
// baseline at the raster size, y up, in pixels; draw it scaled by fontSize / rasterSize.
struct AtlasGlyph {
    float rasterSize = 0.0f;
    glm::vec2 offsetMin{0.0f}; // bottom-left corner
    glm::vec2 offsetMax{0.0f}; // top-right corner
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};

    bool Empty() const { return offsetMin.x >= offsetMax.x || offsetMin.y >= offsetMax.y; }
};

// Glyph coverage rasterised once per face, glyph and raster size into one square texture
// of one byte a texel, row 0 first. Font sizes up to 64 pixels are rasterised at their
// own whole size so text stays crisp; larger ones share steps of 8 pixels up to 256 and
// are drawn scaled from there.
class GlyphAtlas {
public:
    static constexpr int kDefaultSize = 2048;

    explicit GlyphAtlas(int size = kDefaultSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Texels a side.
    int Size() const { return size_; }
    const std::vector<unsigned char>& Pixels() const { return pixels_; }
    // The middle of a block of full coverage, for solid quads.
    glm::vec2 WhiteUv() const { return whiteUv_; }

    static float RasterSize(float fontSize);

    // The glyph at the raster size for fontSize, rasterised on first use. nullptr when it
    // does not fit in the room left; Clear makes room. The pointer lives until Clear.
    const AtlasGlyph* Find(const Font& font, int glyph, float fontSize);
    // Forgets every glyph.
    void Clear();

    // The rows [first, end) changed since the last call; first == end when none did.
    std::pair<int, int> TakeChangedRows();

private:
    using Key = std::tuple<const Font*, int, int>; // face, raster size, glyph

    // Top-left texel of a free w by h block, or false when none is left.
    bool Pack(int width, int height, glm::ivec2& texel);
    void MarkChanged(int first, int end);

    int size_;
    std::vector<unsigned char> pixels_;
    std::unique_ptr<stbrp_context> packer_;
    std::vector<stbrp_node> nodes_;
    std::map<Key, AtlasGlyph> glyphs_;
    glm::vec2 whiteUv_{0.0f};
    int changedFirst_ = 0;
    int changedEnd_ = 0;
};

} // namespace engine
