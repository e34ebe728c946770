/*
 * Draws small widget scenes through UiRenderer into an offscreen framebuffer and compares single
 * pixels with colours worked out by hand. The fixture shares one GL context between tests but
 * gives each test its own scene, canvas and renderer. A test adds widgets under the canvas, calls
 * Render, which clears and draws, and then samples with Pixel. Without a usable context the tests
 * are skipped, and a failing test leaves its frame behind as a PNG.
 */
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_set.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "reflected_fields.h"
#include "ui_offscreen_gl.h"

namespace engine {
namespace {

using fixtures::SetReflectedField;

constexpr int kWidth = 640;
constexpr int kHeight = 360;
const Color kBackground(0.1f, 0.1f, 0.2f, 1.0f);
// Whole steps of an 8-bit framebuffer, and a little for rounding on the way.
constexpr float kTolerance = 2.5f / 255.0f;

::testing::AssertionResult Near(Color actual, Color expected) {
    // Only red, green and blue are compared; a wrong alpha in the framebuffer goes unnoticed here.
    for (int i = 0; i < 3; ++i) {
        if (std::abs(actual[i] - expected[i]) > kTolerance) {
            return ::testing::AssertionFailure()
                   << "got " << actual.r << " " << actual.g << " " << actual.b << ", expected "
                   << expected.r << " " << expected.g << " " << expected.b;
        }
    }
    return ::testing::AssertionSuccess();
}

// A widget scene drawn on a 640 x 360 offscreen frame.
class UiRenderTest : public ::testing::Test {
protected:
    // One context for the whole run: closing SDL's video unloads the GL driver, which
    // leaves the driver's own allocations unreachable and the leak checker reporting them.
    static void SetUpTestSuite() {
        // The static local is initialised once, so running the suite's setup again in the same
        // process reuses the context.
        static ui_test::OffscreenGl* shared = new ui_test::OffscreenGl(kWidth, kHeight);
        gl = shared;
    }

    void SetUp() override {
        // A skip here leaves canvas and renderer null. The test body does not run then, but
        // TearDown still does.
        if (!gl->Error().empty()) {
            GTEST_SKIP() << "no offscreen GL context: " << gl->Error();
        }
        InputFrame screen;
        // The same size as the framebuffer, so a widget's canvas position is also the pixel to
        // sample.
        screen.screenSize = {kWidth, kHeight};
        scene.SetInput(screen);
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        renderer = std::make_unique<UiRenderer>();
        ASSERT_TRUE(renderer->Ok());
    }

    void TearDown() override {
        // Save reads from GL, so it needs a working context as well as a failure.
        if (HasFailure() && gl->Error().empty()) {
            const std::string name =
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                ".png";
            gl->Save(name);
            std::cout << "the failing frame is in " << name << "\n";
        }
    }

    // The position is the rectangle's centre: 60 pixels wide at x = 250 covers 220 to 280.
    SceneObject& Widget(const char* name, glm::vec2 position, glm::vec2 size) {
        SceneObject& object = scene.CreateObject(name, canvas);
        object.GetTransform().SetLocalPosition({position, 0.0f});
        object.AddComponent<RectTransform>().SetSize(size);
        return object;
    }

    Image& AddImage(const char* name, glm::vec2 position, glm::vec2 size, Color color) {
        Image& image = Widget(name, position, size).AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    void Render() {
        gl->Clear(kBackground);
        renderer->Draw(scene, {kWidth, kHeight});
    }

    static ui_test::OffscreenGl* gl;
    Scene scene;
    SceneObject* canvas = nullptr;
    // Holds GL state of its own test only; the shared context outlives it.
    std::unique_ptr<UiRenderer> renderer;
};

ui_test::OffscreenGl* UiRenderTest::gl = nullptr;

TEST_F(UiRenderTest, ALabelsGlyphsHaveItsColourAndTheGapBetweenThemDoesNot) {
    const Color gold(1.0f, 0.8f, 0.2f, 1.0f);
    Text& label = Widget("Label", {320, 180}, {300, 100}).AddComponent<Text>();
    label.SetText("II");
    label.SetFontSize(64.0f);
    label.SetColor(gold);
    Render();

    FontSet fonts;
    const Font& font = *fonts.Get(false);
    // Repeats the label's layout with the same text, size, alignment and width, so the glyph
    // positions match those drawn.
    const TextLayout layout = LayoutText(font, "II", 64.0f, TextAlignment::Center, 300.0f);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    const glm::vec2 centre(320.0f, 180.0f);
    InkBox ink[2];
    for (int i = 0; i < 2; ++i) {
        const InkBox box = font.Ink(layout.glyphs[i].glyph, 64.0f);
        // Pens are relative to the middle of the text block and ink boxes to the pen, so the three
        // add up to canvas pixels. The middle of an "I" lies inside its solid stem.
        ink[i] = {centre + layout.glyphs[i].pen + box.min, centre + layout.glyphs[i].pen + box.max};
        const glm::vec2 middle = (ink[i].min + ink[i].max) * 0.5f;
        EXPECT_TRUE(Near(gl->Pixel(int(middle.x), int(middle.y)), gold)) << "glyph " << i;
    }
    const glm::vec2 gap((ink[0].max.x + ink[1].min.x) * 0.5f, (ink[0].min.y + ink[0].max.y) * 0.5f);
    // A gap of more than 4 pixels keeps the sample at its middle clear of the glyphs' softened
    // edges.
    ASSERT_GT(ink[1].min.x - ink[0].max.x, 4.0f);
    EXPECT_TRUE(Near(gl->Pixel(int(gap.x), int(gap.y)), kBackground));
}

TEST_F(UiRenderTest, ImagesBlendByAlphaInDrawOrderAndInactiveOnesAreNotDrawn) {
    AddImage("Glass", {100, 300}, {120, 80}, {0.0f, 1.0f, 0.0f, 0.5f});
    AddImage("Below", {250, 300}, {60, 60}, {1.0f, 0.0f, 0.0f, 1.0f});
    AddImage("Above", {270, 300}, {60, 60}, {0.0f, 0.0f, 1.0f, 1.0f});
    // Two separate ways to hide an image: its whole object made inactive, or just the component
    // disabled.
    AddImage("Hidden", {100, 150}, {80, 80}, {1.0f, 0.0f, 0.0f, 1.0f}).Owner().SetActive(false);
    AddImage("Off", {250, 150}, {80, 80}, {1.0f, 0.0f, 0.0f, 1.0f}).SetEnabled(false);
    Render();

    // Half green over the background: 0.5 * (0, 1, 0) + 0.5 * (0.1, 0.1, 0.2) = (0.05, 0.55, 0.1).
    EXPECT_TRUE(Near(gl->Pixel(100, 300), Color(0.05f, 0.55f, 0.1f, 1.0f)));
    // "Below" covers x from 220 to 280 and "Above" from 240 to 300. At 230 there is only the red
    // one; at 265 they overlap and the one added later wins.
    EXPECT_TRUE(Near(gl->Pixel(230, 300), Color(1.0f, 0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(Near(gl->Pixel(265, 300), Color(0.0f, 0.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(Near(gl->Pixel(100, 150), kBackground));
    EXPECT_TRUE(Near(gl->Pixel(250, 150), kBackground));
    EXPECT_TRUE(Near(gl->Pixel(100, 250), kBackground)) << "outside the glass";
}

TEST_F(UiRenderTest, AButtonShowsTheColourItFadedTo) {
    SceneObject& object = Widget("Start", {540, 60}, {120, 60});
    object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    ColorBlock colors = button.Colors();
    colors.normalColor = {1.0f, 0.0f, 0.0f, 1.0f};
    colors.fadeDuration = 0.2f;
    button.SetColors(colors);
    // Only half the fade time has passed, yet full red is expected: the first colour shows at
    // once, without a fade.
    scene.Tick(0.1f);
    Render();
    EXPECT_TRUE(Near(gl->Pixel(540, 60), colors.normalColor));

    colors.normalColor = {0.0f, 0.0f, 1.0f, 1.0f};
    button.SetColors(colors);
    scene.Tick(0.1f);
    Render();
    // 0.1 of 0.2 seconds takes red halfway to blue, (0.5, 0, 0.5); the next tick completes the
    // fade.
    EXPECT_TRUE(Near(gl->Pixel(540, 60), Color(0.5f, 0.0f, 0.5f, 1.0f))) << "half-way";
    scene.Tick(0.1f);
    Render();
    EXPECT_TRUE(Near(gl->Pixel(540, 60), colors.normalColor));
}

TEST_F(UiRenderTest, AnImageShowsItsTextureTintedAndAnUnknownOneItsColour) {
    // Two by two texels, bottom row first: red, green; blue, white.
    const unsigned char texels[] = {255, 0, 0,   255, 0,   255, 0,   255,
                                    0,   0, 255, 255, 255, 255, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // The default minifying filter needs mipmaps, and with level 0 alone the texture would be
    // incomplete. Nearest sampling also keeps each quarter of the image one flat colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Zero is never a texture's name in GL, so it can stand for "not found".
    renderer->SetTextureLookup(
        [texture](const std::string& name) { return name == "checker" ? texture : 0u; });
    Image& checker = AddImage("Checker", {450, 250}, {80, 80}, {1.0f, 1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(SetReflectedField(checker, "texture", std::string("checker")));
    Image& unknown = AddImage("Unknown", {100, 60}, {80, 80}, {0.0f, 1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(SetReflectedField(unknown, "texture", std::string("missing")));

    LogCapture log;
    // Two frames, so that the single message expected below shows that the warning is not repeated
    // for each frame.
    Render();
    Render();

    // The image covers 410 to 490 by 210 to 290, and the samples sit at the centres of its
    // quarters. The first row of texels lands at the bottom, and the white tint leaves the texels
    // unchanged.
    EXPECT_TRUE(Near(gl->Pixel(430, 230), Color(1.0f, 0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(Near(gl->Pixel(470, 230), Color(0.0f, 1.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(Near(gl->Pixel(430, 270), Color(0.0f, 0.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(Near(gl->Pixel(470, 270), Color(1.0f, 1.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(Near(gl->Pixel(100, 60), unknown.GetColor()));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{
                               "no texture \"missing\" for an image; it shows its colour alone"});
    glDeleteTextures(1, &texture);
}

} // namespace
} // namespace engine
