/*
 * Converts between world space and screen pixels and builds the view and projection matrices.
 * Everything that depends on the lens goes through TanHalfFieldOfView and ScreenSize, so picking
 * rays, projected points and the rendered picture agree. The camera looks along its local +z axis.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// Keeps the projection finite whatever a scene sets.
constexpr float kMinFieldOfView = 1.0f;
// The tangent of half the angle grows without bound towards 180 degrees, so the limit stays below
// it.
constexpr float kMaxFieldOfView = 179.0f;
constexpr float kMinNearClip = 1e-4f;

} // namespace

glm::vec2 Camera::ScreenSize() const {
    // At least one pixel each way, so the aspect ratio and pixel divisions never divide by zero.
    return glm::max(GetScene().Input().screenSize, glm::vec2(1.0f));
}

float Camera::TanHalfFieldOfView() const {
    const float degrees = std::clamp(fieldOfView_, kMinFieldOfView, kMaxFieldOfView);
    const float tanHalf = std::tan(glm::radians(degrees) * 0.5f);
    const glm::vec2 size = ScreenSize();
    const float aspect = size.x / size.y;
    // On a screen narrower than the reference, the vertical extent grows to keep the width: with
    // tanHalf 0.5, reference 2 and aspect 1, the result is 1.0. The negated test also sends a NaN
    // reference down the plain path.
    if (!(referenceAspect_ > aspect)) {
        return tanHalf;
    }
    // The horizontal half-extent tanHalf * referenceAspect kept; never wider than the
    // largest field of view.
    return std::min(tanHalf * referenceAspect_ / aspect,
                    std::tan(glm::radians(kMaxFieldOfView) * 0.5f));
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel) const {
    const glm::vec2 size = ScreenSize();
    // Maps pixels to -1 to 1 without flipping y: on an 800 by 600 screen, (400, 300) gives (0, 0),
    // a ray straight ahead.
    const glm::vec2 ndc = pixel / size * 2.0f - 1.0f;
    const float tanHalf = TanHalfFieldOfView();
    const glm::vec3 local(ndc.x * tanHalf * size.x / size.y, ndc.y * tanHalf, 1.0f);
    const Transform& transform = GetTransform();
    return {transform.Position(), glm::normalize(transform.Rotation() * local)};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const Transform& transform = GetTransform();
    // Undoes the camera's position and rotation but not its scale, matching ScreenPointToRay and
    // ViewMatrix.
    const glm::vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
    const glm::vec2 size = ScreenSize();
    const float tanHalf = TanHalfFieldOfView();
    const glm::vec2 ndc(local.x / (local.z * tanHalf * size.x / size.y),
                        local.y / (local.z * tanHalf));
    // The z component is the distance along the view axis, not a depth buffer value; it is
    // negative behind the camera.
    return {(ndc + 1.0f) * 0.5f * size, local.z};
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform.Position()) *
                           glm::mat4_cast(transform.Rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const glm::vec2 size = ScreenSize();
    const float nearClip = std::max(nearClip_, kMinNearClip);
    // Keeps far at least twice near, so the depth range cannot collapse or invert.
    const float farClip = std::max(farClip_, nearClip * 2.0f);
    // The arctangent turns the half-extent back into the full angle GLM expects, including any
    // widening for narrow screens.
    return glm::perspectiveLH_NO(2.0f * std::atan(TanHalfFieldOfView()), size.x / size.y, nearClip,
                                 farClip);
}

} // namespace engine
