/*
 * Find rasterises a glyph on its first request, packs it into the one square texture and remembers
 * where it lies; later requests are map lookups. Written rows are gathered into a single span,
 * which TakeChangedRows hands over and resets. Room is not freed glyph by glyph: once packing
 * fails, Clear starts the whole texture over.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/ui/font.h"

namespace engine {

namespace {

constexpr float kExactSizeLimit = 64.0f;
constexpr float kSizeStep = 8.0f;
constexpr float kMaxRasterSize = 256.0f;
// Empty texels around each bitmap, so scaled drawing never samples a neighbour.
constexpr int kPadding = 1;
// WhiteUv points at the block's centre, which leaves two full texels on every side, so filtering
// there still reads full coverage.
constexpr int kWhiteBlock = 4;

} // namespace

// The size is at least 4 because Clear must place the white block. One node per texel of width
// lets the packer work without rounding widths up.
GlyphAtlas::GlyphAtlas(int size)
    : size_(std::max(size, kWhiteBlock)), packer_(std::make_unique<stbrp_context>()),
      nodes_(static_cast<std::size_t>(size_)) {
    Clear();
}

GlyphAtlas::~GlyphAtlas() = default;

// The result is whole, so Find's key can hold it as an int: 12.3 gives 13, 65 gives 72 and 300
// gives 256.
float GlyphAtlas::RasterSize(float fontSize) {
    if (!(fontSize > kExactSizeLimit)) { // NaN too, which comes out as 1
        return std::max(1.0f, std::ceil(fontSize));
    }
    return std::min(std::ceil(fontSize / kSizeStep) * kSizeStep, kMaxRasterSize);
}

void GlyphAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    pixels_.resize(static_cast<std::size_t>(size_) * size_, 0);
    glyphs_.clear();
    stbrp_init_target(packer_.get(), size_, size_, nodes_.data(), static_cast<int>(nodes_.size()));
    glm::ivec2 white{0};
    // Packed first, while the whole target is free, so the result needs no check.
    Pack(kWhiteBlock, kWhiteBlock, white);
    for (int y = 0; y < kWhiteBlock; ++y) {
        std::fill_n(pixels_.begin() + (white.y + y) * size_ + white.x, kWhiteBlock, 255);
    }
    whiteUv_ = (glm::vec2(white) + kWhiteBlock * 0.5f) / static_cast<float>(size_);
    MarkChanged(0, size_);
}

bool GlyphAtlas::Pack(int width, int height, glm::ivec2& texel) {
    stbrp_rect rect{};
    rect.w = width;
    rect.h = height;
    if (!stbrp_pack_rects(packer_.get(), &rect, 1) || !rect.was_packed) {
        return false;
    }
    texel = {rect.x, rect.y};
    return true;
}

const AtlasGlyph* GlyphAtlas::Find(const Font& font, int glyph, float fontSize) {
    const float rasterSize = RasterSize(fontSize);
    // The font is known by its address, so it must outlive its entries.
    const Key key{&font, static_cast<int>(rasterSize), glyph};
    if (const auto known = glyphs_.find(key); known != glyphs_.end()) {
        return &known->second;
    }
    const stbtt_fontinfo& info = font.Info();
    const float scale = font.Scale(rasterSize);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    AtlasGlyph placed;
    placed.rasterSize = rasterSize;
    const int width = x1 - x0;
    const int height = y1 - y0;
    // A glyph without ink, such as a space, takes no room but is still stored, so a null result
    // means only a full atlas.
    if (width > 0 && height > 0) {
        glm::ivec2 texel{0};
        if (!Pack(width + 2 * kPadding, height + 2 * kPadding, texel)) {
            return nullptr;
        }
        texel += kPadding;
        stbtt_MakeGlyphBitmap(&info, &pixels_[static_cast<std::size_t>(texel.y) * size_ + texel.x],
                              width, height, size_, scale, scale, glyph);
        // Bitmap rows run downward from the glyph's top; the quad's y runs up.
        placed.offsetMin = {x0, -y1};
        // A box from y0 = -10 to y1 = 2 becomes offsets from -2 to 10.
        placed.offsetMax = {x1, -y0};
        const float texels = static_cast<float>(size_);
        placed.uvTopLeft = glm::vec2(texel) / texels;
        placed.uvBottomRight = glm::vec2(texel + glm::ivec2(width, height)) / texels;
        MarkChanged(texel.y, texel.y + height);
    }
    // Map nodes stay put when others are added, which keeps earlier pointers valid.
    return &glyphs_.emplace(key, placed).first->second;
}

void GlyphAtlas::MarkChanged(int first, int end) {
    // Equal ends mean no change yet, so the new span replaces them instead of stretching from row
    // 0.
    if (changedFirst_ == changedEnd_) {
        changedFirst_ = first;
        changedEnd_ = end;
        return;
    }
    changedFirst_ = std::min(changedFirst_, first);
    changedEnd_ = std::max(changedEnd_, end);
}

std::pair<int, int> GlyphAtlas::TakeChangedRows() {
    const std::pair<int, int> rows{changedFirst_, changedEnd_};
    changedFirst_ = changedEnd_ = 0;
    return rows;
}

} // namespace engine
