/*
 * Tests the widget layer without a GL context: which objects count as widgets, where they sit,
 * what the draw list holds and how scene files fill in their fields. Most of it goes from a Scene
 * through CollectWidgets or UiDrawListBuilder to plain data that can be compared exactly. The
 * glyph atlas is tested both directly and through the builder, which empties it when a new frame's
 * glyphs find no room. Tests that draw or rasterise text need the font installed, except the one
 * that points at a missing font on purpose.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/widget_tree.h"
#include "reflected_fields.h"

namespace engine {
namespace {

using fixtures::SetReflectedField;

class WidgetTest : public ::testing::Test {
protected:
    // The canvas takes its pixel size from the input's screen size, so it is set before a test
    // builds or collects anything.
    WidgetTest() {
        InputFrame screen;
        screen.screenSize = {640.0f, 360.0f};
        scene.SetInput(screen);
    }

    SceneObject& Add(const char* name, SceneObject* parent, glm::vec3 position = glm::vec3(0.0f)) {
        SceneObject& object = scene.CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(position);
        return object;
    }

    // The default position is the middle of the 640 x 360 screen. Images made without one overlap,
    // which does not matter to tests that count vertices.
    Image& AddImage(const char* name, SceneObject* parent, glm::vec2 position = {320, 180}) {
        SceneObject& object = Add(name, parent, {position, 0.0f});
        object.AddComponent<RectTransform>().SetSize({40.0f, 20.0f});
        return object.AddComponent<Image>();
    }

    // Collects afresh on each call, so a test can change the scene and ask again.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const WidgetNode& node : CollectWidgets(scene)) {
            names.push_back(node.object->Name());
        }
        return names;
    }

    Scene scene;
};

// The canvas objects themselves are in the list, each before its children, and a child's own
// children come before its next sibling. "Gone" is inactive, "Score" is under a disabled canvas
// and "Loose" is under none, so they are left out.
TEST_F(WidgetTest, WidgetsComeInTreeOrderUnderActiveEnabledCanvasesOnly) {
    SceneObject& world = Add("World", nullptr);
    SceneObject& menu = Add("Menu", &world);
    menu.AddComponent<Canvas>();
    SceneObject& play = Add("Play", &menu);
    Add("PlayLabel", &play);
    Add("Back", &menu);
    Add("Gone", &menu).SetActive(false);
    SceneObject& hud = Add("Hud", nullptr);
    hud.AddComponent<Canvas>().SetEnabled(false);
    Add("Score", &hud);
    Add("Loose", nullptr);
    SceneObject& overlay = Add("Overlay", nullptr);
    overlay.AddComponent<Canvas>();
    Add("Dark", &overlay);

    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Menu", "Play", "PlayLabel", "Back", "Overlay", "Dark"}));
    // An inactive canvas object takes its whole subtree with it.
    menu.SetActive(false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Overlay", "Dark"}));
}

TEST_F(WidgetTest, PositionsAreCanvasPixelsWhereverTheCanvasSits) {
    SceneObject& world = Add("World", nullptr, {1000.0f, 0.0f, 0.0f});
    SceneObject& menu = Add("Menu", &world);
    menu.AddComponent<Canvas>();
    SceneObject& panel = Add("Panel", &menu, {100.0f, 50.0f, 0.0f});
    panel.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    SceneObject& label = Add("Label", &panel, {10.0f, 0.0f, 0.0f});
    RectTransform& rect = label.AddComponent<RectTransform>();

    // The panel's 100 plus the label's 10 at scale 2 gives 120. The world's offset of 1000 shows
    // only in the transform's position, since canvas pixels are counted from the canvas.
    EXPECT_EQ(rect.Position(), glm::vec2(120.0f, 50.0f)) << "moved with its parent's scale";
    EXPECT_EQ(label.GetTransform().Position(), glm::vec3(1120.0f, 50.0f, 0.0f));
    // Setting a position works back through the parent: (200 - 100) / 2 = 50 and (100 - 50) / 2 =
    // 25 become the local position.
    rect.SetPosition({200.0f, 100.0f});
    EXPECT_EQ(rect.Position(), glm::vec2(200.0f, 100.0f));
    EXPECT_EQ(label.GetTransform().LocalPosition(), glm::vec3(50.0f, 25.0f, 0.0f));

    const std::vector<WidgetNode> nodes = CollectWidgets(scene);
    // Menu, Panel and Label in tree order, so index 2 is the label.
    ASSERT_EQ(nodes.size(), 3u);
    // The fourth column of the matrix is its translation, which is where the widget's centre
    // lands.
    EXPECT_EQ(glm::vec2(nodes[2].toScreen[3]), glm::vec2(200.0f, 100.0f));
    EXPECT_EQ(nodes[2].canvas, menu.GetComponent<Canvas>());
    EXPECT_EQ(menu.GetComponent<Canvas>()->GetPixelRect().size, glm::vec2(640.0f, 360.0f));
}

TEST_F(WidgetTest, ARectContainsPointsAfterItsTurnAndScale) {
    struct Case {
        const char* what;
        glm::vec3 euler;
        glm::vec3 scale;
        glm::vec2 point;
        bool inside;
    };
    // A 200 x 50 rectangle centred on (320, 180).
    const Case cases[] = {
        {"plain, on the right edge", {0, 0, 0}, {1, 1, 1}, {420, 180}, true},
        {"plain, beyond the top edge", {0, 0, 0}, {1, 1, 1}, {320, 206}, false},
        {"turned a quarter, above", {0, 0, 90}, {1, 1, 1}, {320, 270}, true},
        {"turned a quarter, right", {0, 0, 90}, {1, 1, 1}, {410, 180}, false},
        {"turned 45 degrees, along the diagonal", {0, 0, 45}, {1, 1, 1}, {380, 240}, true},
        {"turned 45 degrees, at a corner of the unturned one",
         {0, 0, 45},
         {1, 1, 1},
         {415, 200},
         false},
        {"twice as wide", {0, 0, 0}, {2, 1, 1}, {510, 180}, true},
        {"twice as wide, beyond", {0, 0, 0}, {2, 1, 1}, {530, 180}, false},
        {"scaled to nothing, at the centre", {0, 0, 0}, {0, 0, 1}, {320, 180}, false},
        {"edge-on, at the centre", {0, 90, 0}, {1, 1, 1}, {320, 180}, false},
    };
    // Unturned, the rectangle spans x 220 to 420 and y 155 to 205, edges included. A quarter turn
    // makes that 295 to 345 by 80 to 280. At 45 degrees the point (380, 240) is about 85 along the
    // long axis, within 100, while (415, 200) is about 53 off it, beyond 25. The last two cases
    // have no area left on screen and must contain nothing, not even their centre.
    for (const Case& c : cases) {
        Transform& t = scene.CreateObject("Rect").GetTransform();
        t.SetLocalPosition({320.0f, 180.0f, 0.0f});
        t.SetLocalEulerAngles(c.euler);
        t.SetLocalScale(c.scale);
        // The object has no parent, so its local matrix is already the full one.
        EXPECT_EQ(RectContains(t.LocalMatrix(), {200.0f, 50.0f}, c.point), c.inside) << c.what;
    }
}

TEST_F(WidgetTest, TheDrawListBatchesByTextureInDrawOrder) {
    SceneObject& canvas = Add("Canvas", nullptr);
    canvas.AddComponent<Canvas>();
    AddImage("Back", &canvas);
    Text& label = Add("Label", &canvas).AddComponent<Text>();
    label.SetText("Go");
    Image& wood = AddImage("Wood", &canvas);
    ASSERT_TRUE(SetReflectedField(wood, "texture", std::string("wood")));
    wood.SetTextureOffset({0.25f, 0.5f});
    AddImage("Front", &canvas).SetColor({2.0f, -1.0f, 0.5f, 1.5f});
    AddImage("Clear", &canvas).SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    AddImage("Off", &canvas).SetEnabled(false);

    UiDrawListBuilder builder;
    const UiDrawList list = builder.Build(scene);
    // The untextured images and the text share the empty texture name, so the back image and the
    // label fall into one batch. "Front" has the same name but comes after "Wood"; merging it into
    // the first batch would draw it too early.
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].texture, "");
    // Three quads of two triangles each, 6 vertices per quad.
    EXPECT_EQ(list.batches[0].vertexCount, 6u * 3u) << "the back image and two glyphs";
    EXPECT_EQ(list.batches[1].texture, "wood");
    EXPECT_EQ(list.batches[1].vertexCount, 6u);
    EXPECT_EQ(list.vertices[list.batches[1].firstVertex].uv, glm::vec2(0.25f, 0.5f))
        << "the texture shifted by its offset";
    // The third vertex is the opposite corner, (1, 1) plus the offset. Coordinates may pass 1 and
    // are not clamped.
    EXPECT_EQ(list.vertices[list.batches[1].firstVertex + 2].uv, glm::vec2(1.25f, 1.5f));
    EXPECT_EQ(list.batches[2].texture, "");
    EXPECT_EQ(list.batches[2].vertexCount, 6u) << "transparent and disabled images draw nothing";
    // The last vertex belongs to "Front", as the two images after it add none. Its channels 2, -1
    // and 1.5 come out as 1, 0 and 1.
    EXPECT_EQ(list.vertices.back().color, Color(1.0f, 0.0f, 0.5f, 1.0f)) << "clamped";
    EXPECT_EQ(list.screenSize, glm::vec2(640.0f, 360.0f));
}

TEST_F(WidgetTest, TextWithoutItsFontDrawsNothingAndTheRestStillDraws) {
    SceneObject& canvas = Add("Canvas", nullptr);
    canvas.AddComponent<Canvas>();
    Add("Label", &canvas).AddComponent<Text>().SetText("3");
    AddImage("Back", &canvas);

    LogCapture log;
    UiDrawListBuilder builder(FontSet("/nonexistent"));
    // The 6 vertices are the image's quad. Building twice shows that the missing font costs the
    // text in both frames but is logged just once.
    EXPECT_EQ(builder.Build(scene).vertices.size(), 6u);
    EXPECT_EQ(builder.Build(scene).vertices.size(), 6u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("/nonexistent/DejaVuSans.ttf: cannot open"));
}

TEST_F(WidgetTest, AFullAtlasIsEmptiedForTheGlyphsOfTheFrame) {
    SceneObject& canvas = Add("Canvas", nullptr);
    canvas.AddComponent<Canvas>();
    Text& label = Add("Label", &canvas).AddComponent<Text>();
    label.SetFontSize(200.0f);
    // At 200 pixels a glyph takes most of a 256-texel atlas.
    UiDrawListBuilder builder(FontSet(), 256);
    LogCapture log;
    // Each frame needs one glyph, but the atlas cannot hold both. The change of letter therefore
    // forces it to be emptied, which must neither lose the glyph nor log anything.
    for (const char* text : {"M", "W", "M"}) {
        label.SetText(text);
        EXPECT_EQ(builder.Build(scene).vertices.size(), 6u) << text;
    }
    EXPECT_TRUE(log.Lines().empty());

    // Now both glyphs belong to the same frame, so emptying the atlas cannot help. One quad is
    // drawn, the other is dropped, and the second build must not repeat the message.
    label.SetText("MW");
    EXPECT_EQ(builder.Build(scene).vertices.size(), 6u) << "what fits is drawn";
    builder.Build(scene);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"the glyphs of one frame do not fit the glyph "
                                                    "atlas; some text is not drawn"});
}

TEST(GlyphAtlasTest, RasterSizesAreWholeUpTo64ThenStepsUpTo256) {
    // Sizes round up, so a bitmap is not stretched until the cap: 12.3 gives 13, and 64.5 gives
    // 72, the next multiple of 8. Results stay between 1 and 256, and NaN falls to the lower end.
    const std::pair<float, float> cases[] = {
        {0.2f, 1.0f},   {12.0f, 12.0f},   {12.3f, 13.0f},    {64.0f, 64.0f},
        {64.5f, 72.0f}, {250.0f, 256.0f}, {5000.0f, 256.0f}, {std::nanf(""), 1.0f}};
    for (const auto& [size, raster] : cases) {
        EXPECT_EQ(GlyphAtlas::RasterSize(size), raster) << size;
    }
}

TEST(GlyphAtlasTest, AFullAtlasRefusesGlyphsUntilCleared) {
    FontSet fonts;
    const Font* font = fonts.Get(false);
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas(128);
    const int m = font->GlyphIndex(U'M');
    const int w = font->GlyphIndex(U'W');
    // At 100 pixels each glyph takes most of the atlas.
    const AtlasGlyph* first = atlas.Find(*font, m, 100.0f);
    ASSERT_NE(first, nullptr);
    // The same pointer shows that the second lookup found the stored glyph and took no more room.
    EXPECT_EQ(atlas.Find(*font, m, 100.0f), first) << "rasterised once";
    // Find returns null when there is no room and does not push out older glyphs; clearing is left
    // to the caller.
    EXPECT_EQ(atlas.Find(*font, w, 100.0f), nullptr);
    // Taking the changed rows also resets them, so the next result reflects the Clear alone.
    atlas.TakeChangedRows();

    atlas.Clear();
    // Clearing marks the whole height as changed. The pair is a first row and an end row that is
    // not included.
    EXPECT_EQ(atlas.TakeChangedRows(), std::make_pair(0, 128));
    const AtlasGlyph* glyph = atlas.Find(*font, w, 100.0f);
    ASSERT_NE(glyph, nullptr);
    // A size of 100 is rasterised at 104, the next step of 8 above it.
    EXPECT_EQ(glyph->rasterSize, 104.0f);
    const auto [changedFirst, changedEnd] = atlas.TakeChangedRows();
    EXPECT_LT(changedFirst, changedEnd);
    // Nothing was written since the last call, so the range is empty.
    EXPECT_EQ(atlas.TakeChangedRows(), std::make_pair(0, 0));
    // Some texel of the glyph's bitmap is fully covered.
    const int top = static_cast<int>(glyph->uvTopLeft.y * 128.0f);
    const int bottom = static_cast<int>(glyph->uvBottomRight.y * 128.0f);
    // Searches the full width of the glyph's rows. The atlas was cleared before this glyph, so a
    // value of 255 can only come from it. When none is found, std::find returns the end of the
    // range, which the check rules out.
    EXPECT_NE(
        std::find(atlas.Pixels().begin() + top * 128, atlas.Pixels().begin() + bottom * 128, 255),
        atlas.Pixels().begin() + bottom * 128);
}

TEST(WidgetSceneTest, SceneFilesSetEveryWidgetField) {
    ComponentRegistry registry;
    // The loader finds component types by name in the registry, so they are registered before the
    // file is read.
    RegisterUiComponents(registry);
    const char* file = R"({"objects": [{"name": "Menu", "components": [{"type": "Canvas"}],
        "children": [{"name": "Title", "position": [320, 300, 0], "components": [
            {"type": "RectTransform", "fields": {"size": [400, 60]}},
            {"type": "Text", "fields": {"text": "Table football", "fontSize": 48,
                "alignment": "left", "bold": true, "color": [1, 0.5, 0, 1]}},
            {"type": "Image", "fields": {"texture": "wood", "color": [0, 0, 0, 0.5]}},
            {"type": "Button", "fields": {"interactable": false, "normalColor": [1, 0, 0],
                "highlightedColor": [0, 1, 0], "pressedColor": [0, 0, 1],
                "disabledColor": [0.5, 0.5, 0.5, 0.5], "fadeDuration": 0.3, "onClick": []}}]}]}]})";
    SceneLoad load = LoadSceneFromString(file, "menu.json", registry);
    ASSERT_TRUE(load) << ::testing::PrintToString(load.errors);
    // The title lives in the loaded scene, so load must stay in scope while it is used.
    const SceneObject& title = *load.scene->FindByPath("Menu/Title");
    EXPECT_EQ(title.GetComponent<RectTransform>()->Size(), glm::vec2(400.0f, 60.0f));
    const Text& text = *title.GetComponent<Text>();
    EXPECT_EQ(text.GetText(), "Table football");
    EXPECT_EQ(text.FontSize(), 48.0f);
    EXPECT_EQ(text.Alignment(), TextAlignment::Left);
    EXPECT_TRUE(text.Bold());
    EXPECT_EQ(text.GetColor(), Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(title.GetComponent<Image>()->TextureName(), "wood");
    const Button& button = *title.GetComponent<Button>();
    EXPECT_FALSE(button.Interactable());
    // Colours given with three numbers get an alpha of 1, while the disabled colour keeps its own
    // 0.5.
    EXPECT_EQ(
        button.Colors(),
        (ColorBlock{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, 0.3f}));

    const SceneLoad broken = LoadSceneFromString(
        R"({"objects": [{"name": "T", "components": [{"type": "Text", "fields": {"alignment": "middle"}}]}]})",
        "broken.json", registry);
    // The message leads with the file name and the path to the field inside the JSON, counting
    // from 0, and then lists the accepted names.
    EXPECT_EQ(broken.errors,
              std::vector<std::string>{
                  "broken.json: /objects/0/components/0/fields/alignment: expected one "
                  "of \"center\", \"left\" or its number, got \"middle\""});
}

} // namespace
} // namespace engine
