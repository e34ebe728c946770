/*
 * Checks that each Renderer holds its own material and that fields set by name, as scene data
 * would set them, reach that material and the renderer's own state. Nothing is drawn here, so
 * texture names are just stored and need not exist.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "reflected_fields.h"

namespace engine {
namespace {

using fixtures::SetReflectedField;

// The two objects share a name on purpose: neither that nor the assignment may link their
// materials.
TEST(RendererTest, EachRendererChangesOnlyItsOwnMaterial) {
    Scene scene;
    Renderer& pole = scene.CreateObject("Pole").AddComponent<Renderer>();
    Renderer& other = scene.CreateObject("Pole").AddComponent<Renderer>();
    other.GetMaterial().SetColor({0.2f, 0.3f, 0.4f, 1.0f});
    // GetMaterial returns a reference, so this overwrites the pole's material in place. Were the
    // data shared, the three changes below would show up in the other renderer.
    pole.GetMaterial() = other.GetMaterial(); // a copy, not a share

    pole.GetMaterial().SetColor({0.35f, 1.0f, 0.8f, 0.35f});
    pole.GetMaterial().SetMainTexture(Texture("egypt"));
    pole.GetMaterial().SetTextureOffset({0.5f, 0.0f});

    EXPECT_EQ(pole.GetMaterial().GetColor(), Color(0.35f, 1.0f, 0.8f, 0.35f));
    EXPECT_EQ(pole.GetMaterial().MainTexture(), Texture("egypt"));
    EXPECT_EQ(other.GetMaterial().GetColor(), Color(0.2f, 0.3f, 0.4f, 1.0f));
    EXPECT_TRUE(other.GetMaterial().MainTexture().IsNone());
    EXPECT_EQ(other.GetMaterial().TextureOffset(), glm::vec2(0.0f));
}

TEST(RendererTest, SceneFieldsReachTheMaterial) {
    Scene scene;
    Renderer& renderer = scene.CreateObject("Tabletop").AddComponent<Renderer>();
    // A true result means the field was found and took the value, so a renamed field or one of
    // another type fails right here.
    EXPECT_TRUE(SetReflectedField(renderer, "color", Color(1.0f, 0.0f, 0.0f, 1.0f)));
    // The texture is set as plain text, although the material hands it back as a Texture.
    EXPECT_TRUE(SetReflectedField(renderer, "texture", std::string("felt")));
    EXPECT_TRUE(SetReflectedField(renderer, "textureOffset", glm::vec2(0.25f, 0.5f)));
    EXPECT_TRUE(SetReflectedField(renderer, "mesh", MeshShape::Capsule));
    EXPECT_TRUE(SetReflectedField(renderer, "visible", false));

    EXPECT_EQ(renderer.GetMaterial().GetColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(renderer.GetMaterial().MainTexture().Name(), "felt");
    EXPECT_EQ(renderer.GetMaterial().TextureOffset(), glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(renderer.Shape(), MeshShape::Capsule);
    EXPECT_FALSE(renderer.Visible());
}

} // namespace
} // namespace engine
