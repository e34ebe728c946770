/*
 * Turns a scene's widgets into one vertex list in draw order. Build first gathers the visible
 * images and texts as items, laying out the texts, then has all their glyphs rasterised, and only
 * then emits quads. That order matters: rasterising may clear the atlas, which would spoil texture
 * coordinates already written. Vertices are grouped in batches by texture name, where the empty
 * name stands for the glyph atlas, whose white block also serves untextured images.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/widget_tree.h"

namespace engine {

// One image or text to draw, in draw order.
struct UiDrawListBuilder::Item {
    glm::mat4 toScreen{1.0f};
    Color color{1.0f};
    const Image* image = nullptr;
    glm::vec2 size{0.0f};
    const Font* font = nullptr;
    float fontSize = 0.0f;  // the em size the layout is in, in its own units
    float drawnSize = 0.0f; // the em size on the screen, in pixels: what is rasterised
    bool onPixels = false;  // laid out in screen pixels, on whole pixels
    Color outlineColor{0.0f};
    float outlineWidth = 0.0f; // in the layout's units
    TextLayout layout;
};

namespace {

// The uniform scale of a transform that neither turns nor skews nor mirrors; 0 for any
// other. Such text can be laid out at its drawn size on whole pixels and stays crisp.
float UniformScale(const glm::mat4& m) {
    // The tolerance is relative to the scale: at scale 2 the entries may be off by 0.00002. A zero
    // or negative first entry fails outright.
    constexpr float kTolerance = 1e-5f;
    const float scale = m[0][0];
    const bool uniform = scale > kTolerance && std::abs(m[1][1] - scale) < kTolerance * scale &&
                         std::abs(m[0][1]) < kTolerance * scale &&
                         std::abs(m[1][0]) < kTolerance * scale;
    return uniform ? scale : 0.0f;
}

// A button fading out takes the labels below it along: the alpha of the tints of the
// buttons above the object, up to its canvas.
float InheritedAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    // The walk starts at the parent because a button on the object itself already tints its
    // graphic through DrawColor. Two buttons above at alpha 0.5 each leave 0.25.
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        if (const Button* button = t->Owner().GetComponent<Button>()) {
            if (const Graphic* graphic = button->TargetGraphic()) {
                alpha *= graphic->Tint().a;
            }
        }
        // Tested after the button, so a button on the canvas object itself still counts.
        if (t->Owner().GetComponent<Canvas>()) {
            break;
        }
    }
    return alpha;
}

// How much the transform enlarges an area's side, on average.
float AreaScale(const glm::mat4& m) {
    // The determinant is the ratio of areas and its root that of sides: sides scaled by 2 and 8
    // give 4, and turning changes nothing.
    return std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
}

// Appends a quad as two triangles; corners and uvs bottom-left, bottom-right, top-right,
// top-left.
void AddQuad(UiDrawList& list, const std::string& texture, const std::array<glm::vec2, 4>& corners,
             const std::array<glm::vec2, 4>& uvs, Color color) {
    // Only the last batch may grow. Joining an earlier one with the same texture would draw this
    // quad beneath those added since.
    if (list.batches.empty() || list.batches.back().texture != texture) {
        list.batches.push_back({texture, list.vertices.size(), 0});
    }
    for (const int corner : {0, 1, 2, 0, 2, 3}) {
        list.vertices.push_back({corners[corner], uvs[corner], color});
    }
    list.batches.back().vertexCount += 6;
}

glm::vec2 ToScreen(const glm::mat4& toScreen, glm::vec2 local) {
    return glm::vec2(toScreen * glm::vec4(local, 0.0f, 1.0f));
}

} // namespace

UiDrawList UiDrawListBuilder::Build(const Scene& scene) {
    std::vector<Item> items;
    for (const WidgetNode& node : CollectWidgets(scene)) {
        const float inheritedAlpha = InheritedAlpha(*node.object);
        for (const auto& component : node.object->Components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (!graphic || !graphic->Enabled()) {
                continue;
            }
            Item item;
            item.toScreen = node.toScreen;
            item.color = glm::clamp(graphic->DrawColor(), 0.0f, 1.0f);
            item.color.a *= inheritedAlpha;
            item.size = node.size;
            // Negated so that a NaN alpha is skipped too; leaving here also spares invisible text
            // its layout.
            if (!(item.color.a > 0.0f)) {
                continue;
            }
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                item.image = image;
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                item.font = fonts_.Get(text->Bold());
                if (!item.font) {
                    continue;
                }
                // Font size 20 under a plain scale of 1.5 is laid out at 30, in a box 1.5 times as
                // wide. Turned by the same transform it is laid out at 20 and enlarged when drawn,
                // but still rasterised for 30.
                const float uniform = UniformScale(item.toScreen);
                item.onPixels = uniform > 0.0f;
                item.drawnSize =
                    text->FontSize() * (item.onPixels ? uniform : AreaScale(item.toScreen));
                // On pixels the layout is made at the drawn size, so advances and kerning
                // are those of the size the player sees.
                const float layoutScale = item.onPixels ? uniform : 1.0f;
                item.fontSize = text->FontSize() * layoutScale;
                item.layout = LayoutText(*item.font, text->GetText(), item.fontSize,
                                         text->Alignment(), item.size.x * layoutScale);
                item.outlineColor = glm::clamp(text->OutlineColor(), 0.0f, 1.0f);
                // The rim fades together with the text, inherited alpha included.
                item.outlineColor.a *= item.color.a;
                item.outlineWidth = std::max(text->OutlineWidth(), 0.0f) * layoutScale;
                // A transform that flattens the text to no area gives a drawn size of 0.
                if (item.layout.glyphs.empty() || !(item.drawnSize > 0.0f)) {
                    continue;
                }
            }
            items.push_back(std::move(item));
        }
    }

    RasteriseGlyphs(items);
    UiDrawList list;
    list.screenSize = scene.Input().screenSize;
    for (const Item& item : items) {
        // A graphic that is neither image nor text goes to AddText with an empty layout and adds
        // nothing.
        if (item.image) {
            AddImage(item, list);
        } else {
            AddText(item, list);
        }
    }
    return list;
}

// The atlas may be full of glyphs from earlier builds, so a failed first pass clears it and the
// second asks for every glyph again, including those that had fitted. After a second failure the
// atlas is kept, since AddGlyphs can still draw what did fit. Image items have empty layouts, so
// their null font is not touched.
void UiDrawListBuilder::RasteriseGlyphs(const std::vector<Item>& items) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool allFit = true;
        for (const Item& item : items) {
            for (const PlacedGlyph& placed : item.layout.glyphs) {
                // Find stands before the && so that it runs even after a failure; the other way
                // round, the remaining glyphs would not be tried.
                allFit = atlas_.Find(*item.font, placed.glyph, item.drawnSize) && allFit;
            }
        }
        if (allFit) {
            return;
        }
        if (attempt == 0) {
            atlas_.Clear();
        }
    }
    if (!warnedFull_) {
        warnedFull_ = true;
        Log::Warning("the glyphs of one frame do not fit the glyph atlas; some text is not drawn");
    }
}

void UiDrawListBuilder::AddImage(const Item& item, UiDrawList& list) const {
    const std::array<glm::vec2, 4> corners = ScreenCorners(item.toScreen, item.size);
    const std::string& texture = item.image->TextureName();
    if (texture.empty()) {
        // With one texture coordinate at all four corners the quad reads full coverage throughout
        // and shows its plain colour.
        const glm::vec2 white = atlas_.WhiteUv();
        AddQuad(list, texture, corners, {white, white, white, white}, item.color);
    } else {
        // An offset of 0.25 across makes the coordinates run from 0.25 to 1.25, so the texture has
        // to repeat.
        const glm::vec2 o = item.image->TextureOffset();
        AddQuad(list, texture, corners,
                {{o, o + glm::vec2(1, 0), o + glm::vec2(1, 1), o + glm::vec2(0, 1)}}, item.color);
    }
}

void UiDrawListBuilder::AddText(const Item& item, UiDrawList& list) {
    if (item.outlineColor.a > 0.0f && item.outlineWidth > 0.0f) {
        // The rim: the glyphs drawn beneath, shifted all around.
        constexpr float kDiagonal = 0.7071f;
        // The diagonals are shortened to about length 1, so the rim is equally wide all around.
        // Each inked glyph costs eight extra quads.
        const glm::vec2 directions[] = {{1, 0},
                                        {-1, 0},
                                        {0, 1},
                                        {0, -1},
                                        {kDiagonal, kDiagonal},
                                        {-kDiagonal, kDiagonal},
                                        {kDiagonal, -kDiagonal},
                                        {-kDiagonal, -kDiagonal}};
        for (const glm::vec2 direction : directions) {
            AddGlyphs(item, direction * item.outlineWidth, item.outlineColor, list);
        }
    }
    // Drawn last, so the text covers the inner part of its rim.
    AddGlyphs(item, glm::vec2(0.0f), item.color, list);
}

void UiDrawListBuilder::AddGlyphs(const Item& item, glm::vec2 shift, Color color,
                                  UiDrawList& list) {
    for (const PlacedGlyph& placed : item.layout.glyphs) {
        // Null here means the glyph did not fit even after the atlas was cleared.
        const AtlasGlyph* glyph = atlas_.Find(*item.font, placed.glyph, item.drawnSize);
        if (!glyph || glyph->Empty()) {
            continue;
        }
        // Brings raster pixels to layout units: a layout at 100 uses the raster size 104 and
        // shrinks by 100 / 104.
        const float scale = item.fontSize / glyph->rasterSize;
        const glm::vec2 low = glyph->offsetMin * scale;
        const glm::vec2 high = glyph->offsetMax * scale;
        std::array<glm::vec2, 4> corners;
        if (item.onPixels) {
            // The layout already contains the scale, so only the translation is applied. At a
            // whole drawn size up to 64 the offsets are whole as well, and a rounded pen puts each
            // texel on one pixel.
            const glm::vec2 pen = glm::round(glm::vec2(item.toScreen[3]) + placed.pen + shift);
            corners = {pen + low, pen + glm::vec2(high.x, low.y), pen + high,
                       pen + glm::vec2(low.x, high.y)};
        } else {
            // The shift is added before the transform, so the rim turns and scales with the text.
            const glm::vec2 pen = placed.pen + shift;
            corners = {ToScreen(item.toScreen, pen + low),
                       ToScreen(item.toScreen, pen + glm::vec2(high.x, low.y)),
                       ToScreen(item.toScreen, pen + high),
                       ToScreen(item.toScreen, pen + glm::vec2(low.x, high.y))};
        }
        const glm::vec2 tl = glyph->uvTopLeft;
        const glm::vec2 br = glyph->uvBottomRight;
        // Atlas rows run downward while the corners start at the bottom, so the bottom corners
        // take the larger v.
        AddQuad(list, std::string(), corners, {{{tl.x, br.y}, br, {br.x, tl.y}, tl}}, color);
    }
}

} // namespace engine
