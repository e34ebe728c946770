#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/ui/font_set.h"
#include "engine/ui/glyph_atlas.h"

namespace engine {

class Scene;

struct UiVertex {
    glm::vec2 position{0.0f}; // screen pixels
    glm::vec2 uv{0.0f};
    Color color{1.0f}; // straight alpha, each component in 0..1
};

// Consecutive triangles drawn with one texture.
struct UiBatch {
    std::string texture; // empty: the glyph atlas, whose white texel also fills solid quads
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
};

// What the widget pass draws, bottom first: triangles in screen pixels over a screen of
// screenSize, from the bottom-left corner.
struct UiDrawList {
    glm::vec2 screenSize{0.0f};
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
};

// Turns a scene's widgets into triangles: every active, enabled image and text below an
// enabled canvas that shows any colour, in draw order. Owns the fonts and the glyph atlas
// that text needs.
class UiDrawListBuilder {
public:
    explicit UiDrawListBuilder(FontSet fonts = FontSet(), int atlasSize = GlyphAtlas::kDefaultSize)
        : fonts_(std::move(fonts)), atlas_(atlasSize) {}

    UiDrawList Build(const Scene& scene);

    // The coverage texture the list's glyphs refer to; upload its changed rows before
    // drawing.
    GlyphAtlas& Atlas() { return atlas_; }

private:
    struct Item;

    // Makes sure every glyph of the frame is in the atlas, emptying it once if it is full.
    void RasteriseGlyphs(const std::vector<Item>& items);
    void AddImage(const Item& item, UiDrawList& list) const;
    void AddText(const Item& item, UiDrawList& list);
    void AddGlyphs(const Item& item, glm::vec2 shift, Color color, UiDrawList& list);

    FontSet fonts_;
    GlyphAtlas atlas_;
    bool warnedFull_ = false;
};

} // namespace engine
