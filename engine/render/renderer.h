#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

// The primitive a renderer draws; the drawing code builds the mesh from the size fields.
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Figure };

// Draws its object's mesh with its own material. It is drawn while it is visible and
// active and enabled.
//
// The material is a private base rather than a member so that a scene file can set the
// material's fields as fields of the renderer.
class Renderer : public Component, private Material {
public:
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // Whether it shades others from a shadow-casting light. A room's floor and walls cast
    // none, so that the shadow map spends its detail on the table.
    bool CastsShadows() const { return castsShadows_; }
    void SetCastsShadows(bool casts) { castsShadows_ = casts; }

    MeshShape Shape() const { return shape_; }
    void SetShape(MeshShape shape) { shape_ = shape; }
    // Box: edge lengths along the object's x, y and z.
    glm::vec3 Size() const { return size_; }
    void SetSize(glm::vec3 size) { size_ = size; }
    // Sphere, capsule and cylinder radius.
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    // Capsule, cylinder and figure height along the object's y, caps included.
    float Height() const { return height_; }
    void SetHeight(float height) { height_ = height; }

    Material& GetMaterial() { return *this; }
    const Material& GetMaterial() const { return *this; }

    template <class R> static void Reflect(R& r) {
        r.template Enum<MeshShape>({{"box", MeshShape::Box},
                                    {"sphere", MeshShape::Sphere},
                                    {"capsule", MeshShape::Capsule},
                                    {"cylinder", MeshShape::Cylinder},
                                    {"figure", MeshShape::Figure}});
        r.Field("visible", &Renderer::visible_);
        r.Field("castsShadows", &Renderer::castsShadows_);
        r.Field("mesh", &Renderer::shape_);
        r.Field("size", &Renderer::size_);
        r.Field("radius", &Renderer::radius_);
        r.Field("height", &Renderer::height_);
        r.Field("color", static_cast<Color Renderer::*>(&Material::color_));
        r.Field("texture", static_cast<std::string Renderer::*>(&Material::mainTexture_));
        r.Field("textureOffset", static_cast<glm::vec2 Renderer::*>(&Material::textureOffset_));
        r.Field("unlit", static_cast<bool Renderer::*>(&Material::unlit_));
    }

private:
    bool visible_ = true;
    bool castsShadows_ = true;
    MeshShape shape_ = MeshShape::Box;
    glm::vec3 size_{1.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

} // namespace engine
