/*
 * Checks where widgets land on screens of different shapes and what geometry is drawn for them.
 * Scenes are loaded from JSON and given a screen size through SetInput; positions are then read
 * from RectTransform, hit areas from CollectWidgets and vertices from UiDrawListBuilder. The
 * expected values follow from one scale factor per screen and from the distance a widget keeps to
 * its anchor. The drawing tests count vertices in sixes, one quad per image, glyph or outline
 * copy.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/widget_tree.h"

namespace engine {
namespace {

// A 1920 x 1080 layout: a widget in each corner, one on the right edge, one in the
// middle, a stretched backdrop and a label on a corner button.
constexpr const char* kLayout = R"({"objects": [{"name": "UI",
    "components": [{"type": "Canvas", "fields": {"referenceResolution": [1920, 1080]}}],
    "children": [
        {"name": "Backdrop", "position": [960, 540, 0], "components": [
            {"type": "RectTransform", "fields": {"size": [1920, 1080], "stretch": true}}],
         "children": [{"name": "Badge", "position": [860, 490, 0], "components": [
            {"type": "RectTransform", "fields": {"size": [100, 40], "anchor": "topRight"}}]}]},
        {"name": "Music", "position": [110, 1020, 0], "components": [
            {"type": "RectTransform", "fields": {"size": [180, 70], "anchor": "topLeft"}}],
         "children": [{"name": "Label", "position": [0, 10, 0], "components": [
            {"type": "RectTransform", "fields": {"size": [180, 40]}},
            {"type": "Text", "fields": {"text": "Music", "fontSize": 32}}]}]},
        {"name": "Menu", "position": [1820, 1020, 0], "components": [
            {"type": "RectTransform", "fields": {"size": [160, 70], "anchor": "topRight"}}]},
        {"name": "Info", "position": [100, 50, 0], "components": [
            {"type": "RectTransform", "fields": {"size": [100, 40], "anchor": "bottomLeft"}}]},
        {"name": "Corner", "position": [1800, 60, 0], "components": [
            {"type": "RectTransform", "fields": {"size": [100, 40], "anchor": "bottomRight"}}]},
        {"name": "Side", "position": [1860, 540, 0], "components": [
            {"type": "RectTransform", "fields": {"size": [100, 40], "anchor": "right"}}]},
        {"name": "Start", "position": [960, 560, 0], "components": [
            {"type": "RectTransform", "fields": {"size": [420, 140]}}]}
    ]}]})";

// Holds one loaded layout at a time, together with the widget list last collected from it.
class LayoutTest : public ::testing::Test {
protected:
    // Can be called repeatedly in a test. It replaces the previous scene, so nodes collected from
    // that one hold stale object pointers and must be collected again. No tick is needed before
    // positions are read.
    void Load(glm::vec2 screen) {
        ComponentRegistry registry;
        RegisterUiComponents(registry);
        load = LoadSceneFromString(kLayout, "layout.json", registry);
        ASSERT_TRUE(load) << ::testing::PrintToString(load.errors);
        InputFrame input;
        input.screenSize = screen;
        load.scene->SetInput(input);
    }

    // Gives the widget's centre in screen pixels; the path must name an object with a
    // RectTransform.
    glm::vec2 At(const char* path) const {
        return load.scene->FindByPath(path)->GetComponent<RectTransform>()->Position();
    }

    // Searches by plain object name, not by path, and returns the first match. Needs nodes to be
    // filled beforehand, and the reference lasts only until nodes is assigned again.
    const WidgetNode& Node(const char* name) const {
        for (const WidgetNode& node : nodes) {
            if (node.object->Name() == name) {
                return node;
            }
        }
        // Throwing makes a misspelt name fail the test with a message, where a reference return
        // leaves no null to hand back.
        throw std::runtime_error(std::string("no widget ") + name);
    }

    SceneLoad load;
    std::vector<WidgetNode> nodes;
};

TEST_F(LayoutTest, AnchoredWidgetsKeepTheirDistanceFromTheirEdgeOnEveryScreen) {
    struct Case {
        glm::vec2 screen;
        // The smaller of width / 1920 and height / 1080, so the whole layout fits: 1024 x 768
        // gives min(0.533, 0.711) = 0.533, and 2400 x 1080 gives min(1.25, 1) = 1.
        float scale;
        // Expected centres in pixels. Corner lies 120 units from the right and 60 from the bottom,
        // so on 2400 x 1080 it is at (2280, 60). Start has no anchor named and keeps to the
        // middle, 20 units above it: 960 + 20 * 0.5625 on the 1080 x 1920 screen. Label follows
        // its parent Music, 10 units higher.
        glm::vec2 music, menu, info, corner, side, start, label;
    };
    // Music's centre is 110 and 60 layout units from the top-left corner, Menu's 100 and
    // 60 from the top-right; each at the screen's scale.
    const Case cases[] = {
        {{1920, 1080},
         1.0f,
         {110, 1020},
         {1820, 1020},
         {100, 50},
         {1800, 60},
         {1860, 540},
         {960, 560},
         {110, 1030}},
        {{1280, 720},
         2.0f / 3.0f,
         {110 / 1.5f, 680},
         {1820 / 1.5f, 680},
         {100 / 1.5f, 50 / 1.5f},
         {1200, 40},
         {1240, 360},
         {640, 560 / 1.5f},
         {110 / 1.5f, 1030 / 1.5f}},
        {{2400, 1080},
         1.0f,
         {110, 1020},
         {2300, 1020},
         {100, 50},
         {2280, 60},
         {2340, 540},
         {1200, 560},
         {110, 1030}},
        {{1024, 768},
         1024.0f / 1920.0f,
         {110 * 0.533333f, 768 - 60 * 0.533333f},
         {1024 - 100 * 0.533333f, 768 - 60 * 0.533333f},
         {100 * 0.533333f, 50 * 0.533333f},
         {1024 - 120 * 0.533333f, 60 * 0.533333f},
         {1024 - 60 * 0.533333f, 384},
         {512, 384 + 20 * 0.533333f},
         {110 * 0.533333f, 768 - 50 * 0.533333f}},
        {{1080, 1920},
         0.5625f,
         {110 * 0.5625f, 1920 - 60 * 0.5625f},
         {1080 - 100 * 0.5625f, 1920 - 60 * 0.5625f},
         {100 * 0.5625f, 50 * 0.5625f},
         {1080 - 120 * 0.5625f, 60 * 0.5625f},
         {1080 - 60 * 0.5625f, 960},
         {540, 960 + 20 * 0.5625f},
         {110 * 0.5625f, 1920 - 50 * 0.5625f}},
    };
    for (const Case& c : cases) {
        Load(c.screen);
        const std::string size =
            ::testing::PrintToString(c.screen.x) + "x" + ::testing::PrintToString(c.screen.y);
        const Canvas& canvas = *load.scene->Find("UI")->GetComponent<Canvas>();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f) << size;
        const std::pair<const char*, glm::vec2> expected[] = {
            {"UI/Music", c.music},      {"UI/Menu", c.menu}, {"UI/Info", c.info},
            {"UI/Corner", c.corner},    {"UI/Side", c.side}, {"UI/Start", c.start},
            {"UI/Music/Label", c.label}};
        for (const auto& [path, centre] : expected) {
            EXPECT_NEAR(At(path).x, centre.x, 0.01f) << size << " " << path;
            EXPECT_NEAR(At(path).y, centre.y, 0.01f) << size << " " << path;
        }

        // Collected anew for each screen, after Load has replaced the scene.
        nodes = CollectWidgets(*load.scene);
        const WidgetNode& backdrop = Node("Backdrop");
        // Corner 0 is the bottom-left and corner 2 the top-right, so these two are enough to pin
        // down the rectangle. On 2400 x 1080 the backdrop must be 2400 wide although its size
        // field says 1920.
        const std::array<glm::vec2, 4> corners = ScreenCorners(backdrop.toScreen, backdrop.size);
        EXPECT_NEAR(corners[0].x, 0.0f, 0.01f) << size << ": the backdrop fills the screen";
        EXPECT_NEAR(corners[0].y, 0.0f, 0.01f) << size;
        EXPECT_NEAR(corners[2].x, c.screen.x, 0.01f) << size;
        EXPECT_NEAR(corners[2].y, c.screen.y, 0.01f) << size;
        const WidgetNode& menu = Node("Menu");
        // Menu is 160 units wide, so its edge lies 80 from the centre: 79 is just inside and 81
        // just outside, both scaled to pixels.
        EXPECT_TRUE(RectContains(menu.toScreen, menu.size, c.menu + glm::vec2(79.0f * c.scale, 0)))
            << size << ": a touch near the right edge hits it";
        EXPECT_FALSE(RectContains(menu.toScreen, menu.size, c.menu + glm::vec2(81.0f * c.scale, 0)))
            << size;
    }
}

TEST_F(LayoutTest, AWidgetOnAStretchedOneKeepsToItsCorner) {
    for (const glm::vec2 screen :
         {glm::vec2(1920, 1080), glm::vec2(2400, 1080), glm::vec2(1080, 1920)}) {
        Load(screen);
        // The same rule as the canvas scale: 1 for the first two screens and 0.5625 for the tall
        // one.
        const float scale = std::min(screen.x / 1920.0f, screen.y / 1080.0f);
        // A child's position counts from its parent's centre, so Badge at (860, 490) is 960 - 860
        // = 100 units from the backdrop's right edge and 540 - 490 = 50 from its top. The
        // distances must hold to the stretched edges: on 2400 x 1080 that is (2300, 1030).
        EXPECT_NEAR(At("UI/Backdrop/Badge").x, screen.x - 100.0f * scale, 0.01f) << screen.x;
        EXPECT_NEAR(At("UI/Backdrop/Badge").y, screen.y - 50.0f * scale, 0.01f) << screen.x;
    }
}

TEST_F(LayoutTest, SetPositionPutsTheCentreOnThatScreenPointWhateverTheAnchor) {
    // At a scale of 0.5625 pixels and layout units differ, so a setter that mixed them up would
    // miss the point.
    Load({1080.0f, 1920.0f});
    // Covers a corner anchor, the default one, a stretched widget and a child of an anchored
    // parent.
    for (const char* path : {"UI/Menu", "UI/Start", "UI/Backdrop", "UI/Music/Label"}) {
        RectTransform& rect = *load.scene->FindByPath(path)->GetComponent<RectTransform>();
        rect.SetPosition({300.0f, 700.0f});
        EXPECT_NEAR(rect.Position().x, 300.0f, 0.01f) << path;
        EXPECT_NEAR(rect.Position().y, 700.0f, 0.01f) << path;
    }
}

TEST_F(LayoutTest, TextIsRasterisedAtTheSizeItIsDrawn) {
    // The 32-unit label at half scale is drawn 16 pixels high, on whole pixels.
    Load({960.0f, 540.0f});
    UiDrawListBuilder builder;
    // Label is the only widget in this layout with anything to draw, so all vertices belong to its
    // glyphs.
    const UiDrawList list = builder.Build(*load.scene);
    ASSERT_FALSE(list.vertices.empty());
    // The starting values are beyond any expected vertex, low for the maximum and high for the
    // minimum, so the first vertex replaces both.
    float top = 0.0f;
    float bottom = 1e9f;
    for (const UiVertex& vertex : list.vertices) {
        top = std::max(top, vertex.position.y);
        bottom = std::min(bottom, vertex.position.y);
        EXPECT_EQ(vertex.position.x, std::round(vertex.position.x)) << "crisp at the drawn size";
    }
    EXPECT_GT(top - bottom, 8.0f);
    EXPECT_LT(top - bottom, 16.0f) << "\"Music\" has no descender: its height is its cap height";
    // Each glyph quad maps one atlas texel to one screen pixel.
    const float texels = static_cast<float>(builder.Atlas().Size());
    // A glyph is two triangles of three vertices, hence steps of six; the condition keeps the + 2
    // access inside the list.
    for (std::size_t quad = 0; quad + 6 <= list.vertices.size(); quad += 6) {
        const UiVertex& low = list.vertices[quad];      // bottom-left
        const UiVertex& high = list.vertices[quad + 2]; // top-right
        EXPECT_NEAR((high.uv.x - low.uv.x) * texels, high.position.x - low.position.x, 1e-3f);
        // The v coordinate grows downwards in the atlas while screen y grows upwards, so the
        // subtraction is turned round to give a positive height.
        EXPECT_NEAR((low.uv.y - high.uv.y) * texels, high.position.y - low.position.y, 1e-3f);
    }
}

TEST(LabelAlphaTest, ALabelFadesWithTheButtonItLiesOn) {
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    SceneLoad load = LoadSceneFromString(R"({"objects": [{"name": "UI",
        "components": [{"type": "Canvas"}],
        "children": [{"name": "Play", "position": [320, 180, 0], "components": [
            {"type": "RectTransform", "fields": {"size": [200, 80]}}, {"type": "Image"},
            {"type": "Button", "fields": {"disabledColor": [1, 1, 1, 0], "fadeDuration": 0}}],
         "children": [{"name": "Label", "components": [
            {"type": "RectTransform"}, {"type": "Text", "fields": {"text": "Play"}}]}]}]}]})",
                                         "fade.json", registry);
    ASSERT_TRUE(load) << ::testing::PrintToString(load.errors);
    Scene& scene = *load.scene;
    // Lets the button start, so that its state and tint are in effect before drawing.
    scene.Tick(0.02f);
    UiDrawListBuilder builder;
    // One quad for the button's image and one for each letter of "Play": 5 * 6 = 30 vertices.
    EXPECT_EQ(builder.Build(scene).vertices.size(), 6u * 5u) << "the button and four glyphs";
    // The disabled colour has alpha 0 and the fade lasts 0 s, so the button is transparent at
    // once, without another tick. The label has no tint of its own here and must take that alpha
    // from its parent.
    scene.FindByPath("UI/Play")->GetComponent<Button>()->SetInteractable(false);
    EXPECT_TRUE(builder.Build(scene).vertices.empty()) << "the faded button hides its label";
}

TEST(TextOutlineTest, AnOutlineRimsEveryGlyphBeneathIt) {
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    SceneLoad load = LoadSceneFromString(R"({"objects": [{"name": "UI",
        "components": [{"type": "Canvas", "fields": {"referenceResolution": [1920, 1080]}}],
        "children": [{"name": "Count", "position": [960, 540, 0], "components": [
            {"type": "RectTransform", "fields": {"size": [400, 300]}},
            {"type": "Text", "fields": {"text": "3", "fontSize": 100, "color": [1, 1, 1, 0.5],
                "outlineColor": [0, 0, 0, 0.8], "outlineWidth": 4}}]}]}]})",
                                         "outline.json", registry);
    ASSERT_TRUE(load) << ::testing::PrintToString(load.errors);
    InputFrame input;
    input.screenSize = {960.0f, 540.0f}; // half the layout: the rim is 2 pixels wide
    load.scene->SetInput(input);
    UiDrawListBuilder builder;
    // The text is a single glyph, so the order of quads in the list is simply its outline copies
    // followed by itself.
    const UiDrawList list = builder.Build(*load.scene);
    ASSERT_EQ(list.vertices.size(), 6u * 9u) << "eight rims beneath the glyph";
    // First vertex of the ninth quad, the glyph. Subtracting it from the first vertex of an
    // outline quad compares the same corner of both and leaves just the offset.
    const glm::vec2 glyph = list.vertices[6 * 8].position;
    EXPECT_EQ(list.vertices[6 * 8].color, Color(1.0f, 1.0f, 1.0f, 0.5f)) << "the glyph last";
    // The outline's alpha is multiplied by the text's: 0.8 * 0.5 = 0.4.
    EXPECT_EQ(list.vertices[0].color, Color(0.0f, 0.0f, 0.0f, 0.4f)) << "as faded as the text";
    // The 4-unit outline at half scale is 2 pixels: the first copy is shifted right by that much,
    // and the fourth, below, straight down.
    EXPECT_EQ(list.vertices[0].position - glyph, glm::vec2(2.0f, 0.0f));
    EXPECT_EQ(list.vertices[6 * 3].position - glyph, glm::vec2(0.0f, -2.0f));
}

} // namespace
} // namespace engine
