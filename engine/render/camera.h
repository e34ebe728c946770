#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/math/ray.h"

namespace engine {

// A perspective camera. Its pose is its object's world position and rotation (scale is
// ignored); unrotated it looks along +z with +x to the screen's right and +y up. The
// screen is the scene's: its size is read from the scene's input frame at every call.
// Screen points are pixels from the bottom-left corner.
class Camera : public Component {
public:
    // Vertical field of view in degrees at the reference aspect, or on any screen without
    // one; used clamped to 1..179.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Distances of the near and far clipping planes, scene units.
    float NearClip() const { return nearClip_; }
    float FarClip() const { return farClip_; }

    // The scene's screen size in pixels, at least one pixel each way.
    glm::vec2 ScreenSize() const;

    // The ray from the camera's position through the pixel; pixels off the screen work too.
    Ray ScreenPointToRay(glm::vec2 pixel) const;
    // The pixel (x, y) at which the world point appears, and its depth (z): its distance
    // in front of the camera along the camera's forward axis. A depth of 0 or less means
    // the point is not in front of the camera and the pixel means nothing.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

    // World to the camera's frame (left-handed, +z forward).
    glm::mat4 ViewMatrix() const;
    // The camera's frame to OpenGL clip space (depth -1 at the near plane, +1 at the far).
    // The near plane is used at no less than 0.0001 and the far one beyond it.
    glm::mat4 ProjectionMatrix() const;

    template <class R> static void Reflect(R& r) {
        r.Field("fieldOfView", &Camera::fieldOfView_);
        r.Field("nearClip", &Camera::nearClip_);
        r.Field("farClip", &Camera::farClip_);
        r.Field("referenceAspect", &Camera::referenceAspect_);
    }

private:
    // The tangent of half the vertical field of view used on this screen: on a screen
    // narrower than the reference aspect the view keeps its horizontal extent and grows
    // taller; on a wider one it keeps its vertical extent.
    float TanHalfFieldOfView() const;

    float fieldOfView_ = 60.0f;
    // Width over height the views are framed for; 0: keep the vertical field of view on
    // every screen.
    float referenceAspect_ = 0.0f;
    float nearClip_ = 0.01f;
    float farClip_ = 100.0f;
};

} // namespace engine
