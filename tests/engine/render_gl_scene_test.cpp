/*
 * Renders a small table scene offscreen, reads the frame back and checks the colour at known world
 * points. TableScene builds the objects and turns a world point into a pixel through its camera;
 * Offscreen owns the context and the renderer, and its Draw binds, renders and reads back in one
 * call. Many tests draw, change one thing, draw again and compare the two images, which keeps them
 * free of a driver's exact shades. GlPortabilityTest runs under both OpenGL 3.3 core and OpenGL ES
 * 3.0, GlSceneTest under the first alone.
 */
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "render_gl_driver_leaks.h"

namespace engine {
namespace {

// Shared by the context, the scene's screen size and the render call. Pixel uses the camera's
// screen points directly as image indices, so the three have to agree.
constexpr glm::ivec2 kSize{640, 360};
// One channel leads by so much that shading does not hide the hue: scaled by 0.3, this blue is
// still 0.24 above red and 0.195 above green, which Blue accepts.
constexpr Color kBlue{0.1f, 0.25f, 0.9f, 1.0f};
constexpr Color kRed{0.9f, 0.12f, 0.1f, 1.0f};

std::string Describe(glm::vec4 c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return text;
}

bool NearWhite(glm::vec4 c) {
    return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f;
}
// The hue tests compare channels with one another and not with a fixed level, so they hold over a
// range of light. Their margins are absolute, though: grey of any brightness fails all three, and
// so does a nearly black pixel.
bool Green(glm::vec4 c) {
    return c.g > c.r + 0.15f && c.g > c.b + 0.15f;
}
bool Blue(glm::vec4 c) {
    return c.b > c.r + 0.2f && c.b > c.g + 0.15f;
}
bool Red(glm::vec4 c) {
    return c.r > c.g + 0.3f && c.r > c.b + 0.3f;
}
float Brightness(glm::vec4 c) {
    return (c.r + c.g + c.b) / 3.0f;
}

// How many pixels differ from their right-hand neighbour.
int RowSteps(const RgbaImage& image) {
    int steps = 0;
    for (int y = 0; y < image.height; ++y) {
        // The last pixel of a row has no right-hand neighbour, so a row of 640 gives at most 639
        // steps.
        for (int x = 0; x + 1 < image.width; ++x) {
            steps += image.At(x, y) != image.At(x + 1, y) ? 1 : 0;
        }
    }
    return steps;
}

// A small table: a felt field, a ball, a blue and a red figure, a camera looking down
// from the player's side and a light from above.
class TableScene {
public:
    TableScene() {
        // No window feeds this scene, so the screen size is set by hand to that of the render
        // target.
        InputFrame input;
        input.screenSize = glm::vec2(kSize);
        scene.SetInput(input);

        // Centred at y -0.01 and 0.02 thick, the box has its top at y = 0, so the tests name
        // points on the felt with y 0. It reaches from -0.6 to 0.6 in x and from -0.35 to 0.35 in
        // z.
        field = &Add("Tabletop", {0.0f, -0.01f, 0.0f}, MeshShape::Box);
        field->SetSize({1.2f, 0.02f, 0.7f});
        field->GetMaterial().SetMainTexture(Texture("field_felt"));
        ball = &Add("Ball", {0.05f, 0.03f, -0.12f}, MeshShape::Sphere);
        ball->SetRadius(0.03f);
        blue = &AddFigure("DefenseMan1", {-0.3f, 0.07f, -0.05f}, kBlue);
        red = &AddFigure("OppDefenseMan1", {0.3f, 0.07f, 0.1f}, kRed);

        SceneObject& cameraObject = scene.CreateObject("Main Camera");
        // Pitched down by 55 degrees from a height of 1.1, the view's centre line meets the field
        // 1.1 / tan 55 = 0.77 further along z, at about z = 0.02, close to the middle of the
        // table.
        cameraObject.GetTransform().SetPosition({0.0f, 1.1f, -0.75f});
        cameraObject.GetTransform().SetEulerAngles({55.0f, 0.0f, 0.0f});
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetFieldOfView(45.0f);

        SceneObject& lightObject = scene.CreateObject("Directional Light");
        lightObject.GetTransform().SetEulerAngles({60.0f, 25.0f, 0.0f});
        sun = &lightObject.AddComponent<Light>();
        sun->SetIntensity(0.9f);
        sun->SetCastsShadows(true);
    }

    // The scene owns the object and its renderer. Callers keep the reference, and the table its
    // pointers, while more objects are added.
    Renderer& Add(const std::string& name, glm::vec3 position, MeshShape shape) {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        Renderer& renderer = object.AddComponent<Renderer>();
        renderer.SetShape(shape);
        return renderer;
    }

    Renderer& AddFigure(const std::string& name, glm::vec3 position, Color color) {
        Renderer& figure = Add(name, position, MeshShape::Figure);
        figure.SetHeight(0.14f);
        figure.GetMaterial().SetColor(color);
        return figure;
    }

    // Where a world point shows in a frame of this scene.
    static glm::vec4 Pixel(const RgbaImage& image, const Camera& camera, glm::vec3 world) {
        // Screen points and RgbaImage both count y from the bottom row, so no flip is needed here;
        // the PNG test has to make one. A z above 0 means that the point lies in front of the
        // camera, without which x and y would mean nothing.
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0.0f);
        const int x = int(screen.x), y = int(screen.y);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < image.width && y < image.height);
        return image.At(x, y);
    }
    glm::vec4 Pixel(const RgbaImage& image, glm::vec3 world) const {
        return Pixel(image, *camera, world);
    }

    // A little above the figure's origin: at y 0.07 this gives 0.09, the height at which the crowd
    // in the draw call test is sampled too.
    static glm::vec3 Chest(const Renderer& figure) {
        return figure.GetTransform().Position() + glm::vec3(0.0f, 0.02f, 0.0f);
    }

    Scene scene;
    // These point into the scene, which owns the components; the constructor sets all of them.
    Renderer* field;
    Renderer* ball;
    Renderer* blue;
    Renderer* red;
    Camera* camera;
    Light* sun;
};

// A drawing context and renderer for one test; the test skips when this machine can make
// no offscreen context.
class Offscreen {
public:
    explicit Offscreen(GlApi api) {
        OffscreenContext::Result made = OffscreenContext::Create(kSize, api);
        // One string serves both steps: it holds the context's error, or else what
        // GlRenderer::Create writes when the context exists but the renderer cannot be made.
        error = made.error;
        context = std::move(made.context);
        if (context) {
            fixtures::KeepGlDriversLoaded();
            renderer = GlRenderer::Create(error);
        }
    }

    // Members are destroyed after this body has run, the last declared first, so the binding made
    // here still holds when the renderer goes.
    ~Offscreen() {
        if (context) {
            context->Bind(); // the renderer goes first and needs its context current
        }
    }

    // OpenGL calls act on whichever context is current, so each frame binds its own first.
    RgbaImage Draw(const TableScene& table) {
        context->Bind();
        renderer->Render(table.scene, *table.camera, kSize);
        return renderer->ReadPixels();
    }

    std::string error;
    std::unique_ptr<OffscreenContext> context; // outlives the renderer
    std::unique_ptr<GlRenderer> renderer;
};

// A macro, because GTEST_SKIP and ASSERT_TRUE return from the function they stand in, and from a
// helper they would leave only the helper. A missing context skips the test, but a context without
// a renderer is a failure. It expands to two statements, so it needs braces under an if.
#define SKIP_WITHOUT_CONTEXT(offscreen)                                                            \
    if (!(offscreen).context) {                                                                    \
        GTEST_SKIP() << "no offscreen OpenGL context here: " << (offscreen).error;                 \
    }                                                                                              \
    ASSERT_TRUE((offscreen).renderer) << (offscreen).error

class GlPortabilityTest : public ::testing::TestWithParam<GlApi> {};

TEST_P(GlPortabilityTest, KnownPointsShowTheirColours) {
    Offscreen gl(GetParam());
    SKIP_WITHOUT_CONTEXT(gl);
    TableScene table;
    const RgbaImage image = gl.Draw(table);
    ASSERT_EQ(image.width, kSize.x);

    // The centre is inside the ball, but the surface in front of it on the same line of sight
    // falls on the same pixel.
    const glm::vec4 ball = table.Pixel(image, table.ball->GetTransform().Position());
    // Bare felt, clear of the ball, the figures and the halfway line; later tests use the same
    // point as their open field.
    const glm::vec4 field = table.Pixel(image, {0.2f, 0.0f, -0.25f});
    const glm::vec4 blue = table.Pixel(image, TableScene::Chest(*table.blue));
    const glm::vec4 red = table.Pixel(image, TableScene::Chest(*table.red));
    EXPECT_TRUE(NearWhite(ball)) << "ball " << Describe(ball);
    EXPECT_TRUE(Green(field)) << "field " << Describe(field);
    EXPECT_TRUE(Blue(blue)) << "blue figure " << Describe(blue);
    EXPECT_TRUE(Red(red)) << "red figure " << Describe(red);
    // Off the table there is only the background.
    EXPECT_LT(Brightness(image.At(2, kSize.y - 3)), 0.2f);
}

// Drawn at a fraction of the target's size, the table is stretched over the whole of it,
// filtered, and the overlay still lands on exact pixels at full size.
TEST_P(GlPortabilityTest, AScaledDownTableFillsTheTargetUnderAFullSizeOverlay) {
    Offscreen gl(GetParam());
    SKIP_WITHOUT_CONTEXT(gl);
    TableScene table;
    const glm::ivec2 dot{5, 7};
    // The scissor limits the clear to a single pixel. Magenta is made of zeros and ones, which
    // 8-bit channels hold exactly, so it can be compared for equality.
    gl.renderer->SetOverlayPass([&](glm::ivec2 size) {
        EXPECT_EQ(size, kSize);
        glEnable(GL_SCISSOR_TEST);
        glScissor(dot.x, dot.y, 1, 1);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Left on, the scissor would confine later clears to that one pixel, among them the yellow
        // one below.
        glDisable(GL_SCISSOR_TEST);
    });
    const RgbaImage full = gl.Draw(table);
    for (const float scale : {0.5f, 0.3f}) {
        gl.renderer->SetRenderScale(scale);
        // What a frame leaves undrawn shows as yellow.
        glClearColor(1.0f, 1.0f, 0.0f, 1.0f);
        // Yellow has a brightness of 0.67, so a corner that the stretched picture fails to cover
        // breaks the 0.2 limit below.
        glClear(GL_COLOR_BUFFER_BIT);
        const RgbaImage image = gl.Draw(table);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << scale;
        ASSERT_EQ(image.width, kSize.x);
        ASSERT_EQ(image.height, kSize.y);
        EXPECT_EQ(image.At(dot.x, dot.y), glm::vec4(1.0f, 0.0f, 1.0f, 1.0f)) << scale;
        // An overlay drawn before the stretch would spread: at scale 0.5 one drawn pixel covers
        // about two by two of the target.
        EXPECT_NE(image.At(dot.x + 1, dot.y), glm::vec4(1.0f, 0.0f, 1.0f, 1.0f)) << scale;
        // Stretched, not cut: the table's points stay where the camera shows them, and the
        // corners hold the room's background.
        EXPECT_TRUE(Green(table.Pixel(image, {0.2f, 0.0f, -0.25f}))) << scale;
        EXPECT_TRUE(Blue(table.Pixel(image, TableScene::Chest(*table.blue)))) << scale;
        EXPECT_TRUE(Red(table.Pixel(image, TableScene::Chest(*table.red)))) << scale;
        for (const glm::ivec2 corner : {glm::ivec2(kSize.x - 2, kSize.y - 2),
                                        glm::ivec2(kSize.x - 2, 1), glm::ivec2(1, kSize.y - 2)}) {
            EXPECT_LT(Brightness(image.At(corner.x, corner.y)), 0.2f) << scale;
        }
        // Fewer pixels were drawn, and filtered up: about as many neighbours in a row
        // differ as at full size, where nearest sampling would repeat each drawn pixel
        // and leave about the scale's share of them.
        int changed = 0;
        for (int y = 0; y < kSize.y; ++y) {
            for (int x = 0; x < kSize.x; ++x) {
                changed += image.At(x, y) != full.At(x, y) ? 1 : 0;
            }
        }
        // At least 11520 of the 230400 pixels have to differ from the full-size frame; if the
        // scale were ignored, none would.
        EXPECT_GT(changed, kSize.x * kSize.y / 20) << scale;
        // Nearest sampling would keep about 0.5 or 0.3 of the full frame's steps, well under the
        // 0.75 asked for.
        EXPECT_GT(RowSteps(image), 0.75 * RowSteps(full)) << scale;
    }
    gl.renderer->SetRenderScale(1.0f);
    const RgbaImage again = gl.Draw(table);
    // Back at full scale the frame has to match to the last bit, so the smaller frames in between
    // leave nothing behind.
    EXPECT_EQ(again.rgba, full.rgba);

    // The shadow map made anew for a smaller frame still shades.
    table.sun->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    // The light now points straight down, so the plate's shadow falls on the field right below it,
    // with the sampled point at its centre.
    Renderer& plate = table.Add("Plate", {-0.15f, 0.3f, -0.15f}, MeshShape::Box);
    plate.SetSize({0.12f, 0.01f, 0.12f});
    const glm::vec3 below{-0.15f, 0.0f, -0.15f};
    gl.renderer->SetRenderScale(0.3f);
    const float shaded = Brightness(table.Pixel(gl.Draw(table), below));
    table.sun->SetCastsShadows(false);
    EXPECT_LT(shaded, 0.7f * Brightness(table.Pixel(gl.Draw(table), below)));
}

INSTANTIATE_TEST_SUITE_P(Apis, GlPortabilityTest, ::testing::Values(GlApi::Core33, GlApi::Es30),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores.
                             return info.param == GlApi::Core33 ? "Core33" : "Es30";
                         });

class GlSceneTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so the bodies can use the renderer without
    // checking it.
    void SetUp() override { SKIP_WITHOUT_CONTEXT(gl); }

    // Context, renderer and table are new for every test, so neither a changed material nor a
    // warning already given carries over to the next one.
    Offscreen gl{GlApi::Core33};
    TableScene table;
};

TEST_F(GlSceneTest, HiddenDisabledOrInactiveRenderersAreNotDrawn) {
    const glm::vec3 ballCentre = table.ball->GetTransform().Position();
    ASSERT_TRUE(NearWhite(table.Pixel(gl.Draw(table), ballCentre)));
    const struct {
        const char* how;
        void (*hide)(Renderer&);
        void (*show)(Renderer&);
    } ways[] = {
        {"hidden", [](Renderer& r) { r.SetVisible(false); },
         [](Renderer& r) {
             r.SetVisible(true);
         }},
        {"disabled", [](Renderer& r) { r.SetEnabled(false); },
         [](Renderer& r) {
             r.SetEnabled(true);
         }},
        {"inactive", [](Renderer& r) { r.Owner().SetActive(false); },
         [](Renderer& r) {
             r.Owner().SetActive(true);
         }},
    };
    // Each way is undone before the next one starts, so only one hides the ball at a time. With
    // the ball gone, the line of sight through its centre runs on to the felt at about x 0.05, z
    // -0.10.
    for (const auto& way : ways) {
        way.hide(*table.ball);
        const glm::vec4 hidden = table.Pixel(gl.Draw(table), ballCentre);
        EXPECT_TRUE(Green(hidden)) << way.how << " ball shows " << Describe(hidden);
        way.show(*table.ball);
        EXPECT_TRUE(NearWhite(table.Pixel(gl.Draw(table), ballCentre))) << way.how;
    }
}

TEST_F(GlSceneTest, ChangingOneMaterialChangesOnlyThatObject) {
    const RgbaImage before = gl.Draw(table);
    table.blue->GetMaterial().SetColor({1.0f, 0.85f, 0.1f, 1.0f});
    table.field->GetMaterial().SetTextureOffset({0.25f, 0.0f});
    const RgbaImage after = gl.Draw(table);

    const glm::vec4 yellow = table.Pixel(after, TableScene::Chest(*table.blue));
    EXPECT_TRUE(yellow.r > 0.6f && yellow.g > 0.5f && yellow.b < 0.3f) << Describe(yellow);
    for (glm::vec3 point : {TableScene::Chest(*table.red), table.ball->GetTransform().Position()}) {
        // The red figure has the same shape as the recoloured blue one, so a material shared by
        // shape would show here. Nothing that colours these two pixels has changed, hence the
        // exact comparison.
        EXPECT_EQ(table.Pixel(after, point), table.Pixel(before, point));
    }
    // The halfway line moves a quarter of the field along x with the texture offset.
    const glm::vec3 onHalfwayLine{0.0f, 0.0f, -0.25f};
    EXPECT_TRUE(NearWhite(table.Pixel(before, onHalfwayLine)));
    EXPECT_TRUE(Green(table.Pixel(after, onHalfwayLine)));
    // The line sits in the middle of the texture, at 0.5. With 0.25 added to the coordinate, the
    // felt reaches 0.5 a quarter of the way across: -0.6 + 0.25 * 1.2 = -0.3.
    EXPECT_TRUE(NearWhite(table.Pixel(after, {-0.3f, 0.0f, -0.25f})));
}

TEST_F(GlSceneTest, FrontFacesFaceTheCameraAlsoUnderAMirroringScale) {
    // Seen from above and lit from above, a box shows its lit top; drawn with the wrong
    // winding it would show the unlit inside of its bottom.
    Renderer& plain = table.Add("Plain", {-0.15f, 0.05f, -0.2f}, MeshShape::Box);
    Renderer& mirrored = table.Add("Mirrored", {0.15f, 0.05f, -0.2f}, MeshShape::Box);
    plain.SetSize(glm::vec3(0.1f));
    mirrored.SetSize(glm::vec3(0.1f));
    // A negative scale on one axis reverses the order in which a triangle's corners run on screen.
    // The box is symmetric, so nothing else about it changes.
    mirrored.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    // Without shadows, the brightness of a top depends on its own lighting alone.
    table.sun->SetCastsShadows(false);
    const RgbaImage image = gl.Draw(table);
    // Boxes 0.1 high centred at y 0.05 have their tops at y 0.1.
    const glm::vec4 plainTop = table.Pixel(image, {-0.15f, 0.1f, -0.2f});
    const glm::vec4 mirroredTop = table.Pixel(image, {0.15f, 0.1f, -0.2f});
    EXPECT_GT(Brightness(plainTop), 0.8f) << Describe(plainTop);
    EXPECT_NEAR(Brightness(mirroredTop), Brightness(plainTop), 0.05f) << Describe(mirroredTop);
}

TEST_F(GlSceneTest, TheShadowLightDarkensWhatLiesBehindAnObject) {
    // A light straight down and a plate hanging above the field.
    table.sun->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    // The plate shades the point below it without hiding it from the camera: the line of sight to
    // that point passes the plate's height of 0.3 at z -0.31, in front of the plate's near edge at
    // z -0.21.
    Renderer& plate = table.Add("Plate", {-0.15f, 0.3f, -0.15f}, MeshShape::Box);
    plate.SetSize({0.12f, 0.01f, 0.12f});
    const glm::vec3 below{-0.15f, 0.0f, -0.15f}, open{0.2f, 0.0f, -0.25f};

    const RgbaImage shadowed = gl.Draw(table);
    table.sun->SetCastsShadows(false);
    const RgbaImage unshadowed = gl.Draw(table);
    EXPECT_LT(Brightness(table.Pixel(shadowed, below)),
              0.7f * Brightness(table.Pixel(unshadowed, below)));
    // The open point must not change, which shows that the shadow is local and that switching it
    // off does not alter the light itself.
    EXPECT_NEAR(Brightness(table.Pixel(shadowed, open)), Brightness(table.Pixel(unshadowed, open)),
                0.02f);
}

// A renderer that casts no shadow leaves the field under it lit, and a far-flung one
// (a room's floor) does not stretch the shadow map: the plate's shadow stays as dark.
TEST_F(GlSceneTest, ARendererThatCastsNoShadowNeitherShadesNorBlursTheOthers) {
    table.sun->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    Renderer& plate = table.Add("Plate", {-0.15f, 0.3f, -0.15f}, MeshShape::Box);
    // Half as wide as the plate in the other tests, so a coarser shadow map would blur or lose its
    // shadow sooner.
    plate.SetSize({0.06f, 0.01f, 0.06f});
    const glm::vec3 below{-0.15f, 0.0f, -0.15f};
    const float sharp = Brightness(table.Pixel(gl.Draw(table), below));

    Renderer& floor = table.Add("Floor", {0.0f, -1.0f, 0.0f}, MeshShape::Box);
    // Were the shadow map stretched over these 400 units, even 4096 texels a side would each cover
    // about 0.1, more than the whole plate.
    floor.SetSize({400.0f, 0.02f, 400.0f});
    floor.SetCastsShadows(false);
    EXPECT_NEAR(Brightness(table.Pixel(gl.Draw(table), below)), sharp, 0.02f);

    plate.SetCastsShadows(false);
    const RgbaImage open = gl.Draw(table);
    table.sun->SetCastsShadows(false);
    // With the plate's own shadow off, the field below must look as it does when the sun casts no
    // shadows at all.
    EXPECT_NEAR(Brightness(table.Pixel(open, below)),
                Brightness(table.Pixel(gl.Draw(table), below)), 0.02f);
}

TEST_F(GlSceneTest, SwitchingASpotLightLightsOnlyItsCone) {
    // With the sun off, the spot light is the only light component left on, so the two frames
    // differ by its cone alone.
    table.sun->SetEnabled(false);
    SceneObject& spotObject = table.scene.CreateObject("Spot Light");
    spotObject.GetTransform().SetPosition({-0.2f, 0.6f, -0.2f});
    spotObject.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    Light& spot = spotObject.AddComponent<Light>();
    spot.SetKind(LightKind::Spot);
    spot.SetSpotAngle(20.0f);
    // The first point lies straight below the light. The second is 0.68 away from it across the
    // field, while even 20 degrees to each side of the axis would reach only 0.6 * tan 20 = 0.22.
    const glm::vec3 inside{-0.2f, 0.0f, -0.2f}, outside{0.35f, 0.0f, 0.2f};

    const RgbaImage on = gl.Draw(table);
    spot.SetEnabled(false);
    const RgbaImage off = gl.Draw(table);
    EXPECT_GT(Brightness(table.Pixel(on, inside)), 1.5f * Brightness(table.Pixel(off, inside)));
    EXPECT_NEAR(Brightness(table.Pixel(on, outside)), Brightness(table.Pixel(off, outside)), 0.02f);
}

// An unlit surface shows its plain colour whatever the light does; a lit one beside it
// follows the light.
TEST_F(GlSceneTest, AnUnlitSurfaceShowsItsColourWhateverTheLight) {
    table.red->GetMaterial().SetUnlit(true);
    const glm::vec3 red = TableScene::Chest(*table.red), blue = TableScene::Chest(*table.blue);
    const RgbaImage lit = gl.Draw(table);
    table.sun->SetEnabled(false);
    const RgbaImage dark = gl.Draw(table);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(table.Pixel(lit, red)[c], kRed[c], 0.02f) << c;
        EXPECT_NEAR(table.Pixel(dark, red)[c], kRed[c], 0.02f) << c;
    }
    // This shows that the sun does change lit surfaces here; without it, the steady red would
    // prove nothing.
    EXPECT_GT(Brightness(table.Pixel(lit, blue)), 1.3f * Brightness(table.Pixel(dark, blue)));
}

// An unlit surface stands outside the light altogether: it shades nothing below it.
TEST_F(GlSceneTest, AnUnlitSurfaceCastsNoShadow) {
    table.sun->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    Renderer& plate = table.Add("Plate", {-0.15f, 0.3f, -0.15f}, MeshShape::Box);
    plate.SetSize({0.12f, 0.01f, 0.12f});
    const glm::vec3 below{-0.15f, 0.0f, -0.15f};
    const float shaded = Brightness(table.Pixel(gl.Draw(table), below));
    plate.GetMaterial().SetUnlit(true);
    const float unlit = Brightness(table.Pixel(gl.Draw(table), below));
    table.sun->SetCastsShadows(false);
    const float open = Brightness(table.Pixel(gl.Draw(table), below));
    // This comparison has to hold for the next one to mean anything: if no shadow were drawn at
    // all, the unlit plate would pass as well.
    EXPECT_LT(shaded, 0.7f * open) << "lit, the plate shades the field";
    EXPECT_NEAR(unlit, open, 0.02f);
}

TEST_F(GlSceneTest, DrawCallsDoNotGrowWithTheNumberOfInstances) {
    // The count is that of the frame drawn last, so a frame has to come before the first reading.
    // The table already holds a figure of each colour, and the crowd adds no new shape.
    gl.Draw(table);
    const int few = gl.renderer->DrawCalls();
    EXPECT_GT(few, 0);
    // Twenty figures to a row, x from -0.55 to 0.4, in twenty rows, z from 0.05 to 0.278. Number 0
    // is blue at the first corner; number 399 is odd, so red, at column 19 of row 19.
    for (int i = 0; i < 400; ++i) {
        table.AddFigure("Extra", {-0.55f + 0.05f * (i % 20), 0.07f, 0.05f + 0.012f * (i / 20)},
                        i % 2 ? kRed : kBlue);
    }
    const RgbaImage crowded = gl.Draw(table);
    EXPECT_EQ(gl.renderer->DrawCalls(), few);
    // The first and the last of the crowd are there.
    EXPECT_TRUE(Blue(table.Pixel(crowded, {-0.55f, 0.09f, 0.05f})));
    EXPECT_TRUE(Red(table.Pixel(crowded, {0.4f, 0.09f, 0.05f + 0.012f * 19})));
}

TEST_F(GlSceneTest, HalfTransparentSurfacesBlendWithWhatIsBehind) {
    Renderer& glass = table.Add("Glass", {0.2f, 0.05f, -0.25f}, MeshShape::Box);
    glass.SetSize({0.1f, 0.02f, 0.1f});
    glass.GetMaterial().SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    // The top of the glass is at 0.05 + 0.01 = 0.06. At alpha 0.5 the pixel is about half white
    // and half felt, which halves green's lead over the other channels but keeps it.
    const glm::vec4 seen = table.Pixel(gl.Draw(table), {0.2f, 0.06f, -0.25f});
    // The single value fills alpha as well, so the glass becomes opaque.
    glass.GetMaterial().SetColor(Color(1.0f));
    const glm::vec4 solid = table.Pixel(gl.Draw(table), {0.2f, 0.06f, -0.25f});
    EXPECT_TRUE(Green(seen)) << Describe(seen);
    EXPECT_GT(seen.r, 0.3f) << "the white glass tints the field: " << Describe(seen);
    EXPECT_TRUE(NearWhite(solid)) << Describe(solid);
}

TEST_F(GlSceneTest, AnUnknownTextureIsReportedOnceAndDrawnWhite) {
    LogCapture log;
    table.ball->GetMaterial().SetMainTexture(Texture("marble"));
    // Drawn twice, so that a warning repeated every frame would give two lines.
    gl.Draw(table);
    const RgbaImage image = gl.Draw(table);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    // Only the start of the list of known textures is compared, so further names can follow
    // without breaking the test.
    EXPECT_EQ(log.Lines()[0].text.rfind("\"Ball\" asks for texture \"marble\", which is none of: "
                                        "white, field_felt, ",
                                        0),
              0u)
        << log.Lines()[0].text;
    EXPECT_TRUE(NearWhite(table.Pixel(image, table.ball->GetTransform().Position())));
}

TEST_F(GlSceneTest, TheOverlayPassDrawsOverTheFinishedFrameWithTheSameTextures) {
    glm::ivec2 passedSize{0};
    // The pass writes to a local by reference, so the renderer may draw with it only while this
    // test body runs.
    gl.renderer->SetOverlayPass([&](glm::ivec2 size) {
        passedSize = size;
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 16, 16);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    const RgbaImage image = gl.Draw(table);
    EXPECT_EQ(passedSize, kSize);
    // Overlay images can use the synthesized textures.
    LogCapture log;
    const GLuint arrow = gl.renderer->FindTexture("arrow");
    EXPECT_TRUE(glIsTexture(arrow));
    // A second lookup gives the same texture and does not make another.
    EXPECT_EQ(gl.renderer->FindTexture("arrow"), arrow);
    // An unknown name gives 0 and, unlike a material that asks for one, logs nothing.
    EXPECT_EQ(gl.renderer->FindTexture("marble"), 0u);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(image.At(4, 4), glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_TRUE(Green(table.Pixel(image, {0.2f, 0.0f, -0.25f})));
}

TEST_F(GlSceneTest, PngHasTheTopRowFirstAndFailuresNameThePath) {
    // Nothing has been drawn yet, so there is no frame to write: the call returns an error text
    // and creates no file.
    const std::string before = gl.renderer->WritePng("never.png");
    EXPECT_NE(before.find("\"never.png\""), std::string::npos) << before;
    EXPECT_FALSE(std::filesystem::exists("never.png"));

    const RgbaImage image = gl.Draw(table);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("render_gl_scene_test_" + std::to_string(getpid()) + ".png");
    // An empty string means success.
    ASSERT_EQ(gl.renderer->WritePng(path.string()), "");
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds, which the pixel arithmetic below
    // relies on.
    stbi_uc* png = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(width, kSize.x);
    EXPECT_EQ(height, kSize.y);
    // A pixel near the top-left corner of the picture, where the field is.
    const glm::vec3 topLeftOfField = table.camera->WorldToScreenPoint({-0.55f, 0.0f, 0.3f});
    const int x = int(topLeftOfField.x), y = int(topLeftOfField.y);
    // The file starts with the top row and the image with the bottom one, so row y of 360 is found
    // at 359 - y: row 300 of the image is row 59 of the file.
    const stbi_uc* p = png + (std::size_t(height - 1 - y) * width + x) * 4;
    EXPECT_EQ(glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f, image.At(x, y));
    stbi_image_free(png);
    std::filesystem::remove(path);

    const std::string bad = gl.renderer->WritePng("/no/such/directory/frame.png");
    EXPECT_NE(bad.find("\"/no/such/directory/frame.png\""), std::string::npos) << bad;
}

TEST(GlContextTest, ImpossibleContextsSayWhy) {
    std::string error;
    // This has to come before the Offscreen below, which makes a context current.
    EXPECT_EQ(GlRenderer::Create(error), nullptr);
    EXPECT_EQ(error, "no OpenGL context is current");

    Offscreen gl(GlApi::Core33);
    SKIP_WITHOUT_CONTEXT(gl);
    EXPECT_NE(OffscreenContext::Create({0, 10}).error.find("at least 1x1"), std::string::npos);
    const SDL_GLContext current = SDL_GL_GetCurrentContext();
    // 1 << 20 asks for a width of 1048576 pixels, and the refusal has to name the upper limit.
    EXPECT_NE(OffscreenContext::Create({1 << 20, 10}).error.find("at most"), std::string::npos);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), current) << "a failed attempt leaves the current one";
}

} // namespace
} // namespace engine
