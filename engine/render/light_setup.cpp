/*
 * Packs scene lights into the arrays a shader reads and works out the view and projection for one
 * shadow map. SetUpLights walks the lights in order, and the first shadow caster it meets goes to
 * ShadowView together with the box around the casters. That box is grown point by point with
 * Bounds::Add and must be complete before SetUpLights is called. ShadowView treats the box as its
 * enclosing sphere, so the fit does not depend on the light's direction.
 */
#include "engine/render/light_setup.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/transform.h"
#include "engine/render/light.h"

namespace engine {

namespace {

// A spot's light fades in over the outer part of its cone.
constexpr float kSpotFullFraction = 0.8f;

float HalfSpotRadians(const Light& light) {
    return glm::radians(std::clamp(light.SpotAngle(), 1.0f, 179.0f) * 0.5f);
}

glm::mat4 ShadowView(const Light& light, const Bounds& casters) {
    const Transform& transform = light.GetTransform();
    const glm::vec3 direction = glm::normalize(transform.Forward());
    // lookAt crosses up with the direction, which breaks down when they are parallel. Within about
    // 8 degrees of vertical, z serves as up instead.
    const glm::vec3 up =
        std::abs(direction.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 centre =
        casters.empty ? transform.Position() : (casters.min + casters.max) * 0.5f;
    // Half the box's diagonal: a box of 6 by 8 by 0 gives 5. The floor keeps the projection from
    // collapsing when all casters sit in one point.
    const float radius =
        std::max(casters.empty ? 1.0f : glm::distance(casters.min, casters.max) * 0.5f, 1e-3f);
    if (light.Kind() == LightKind::Directional) {
        // With radius 5 the eye stands 10 back, the sphere spans depths 5 to 15, and the planes at
        // 2.5 and 17.5 leave a margin at both ends.
        const glm::vec3 eye = centre - direction * radius * 2.0f;
        return glm::orthoLH_NO(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) *
               glm::lookAtLH(eye, centre, up);
    }
    const glm::vec3 eye = transform.Position();
    const float far = glm::distance(eye, centre) + radius;
    // An eye inside the sphere would give a negative near plane, which a perspective cannot have.
    // At distance 2 with radius 5, far is 7 and near becomes 0.007.
    const float near = std::max(glm::distance(eye, centre) - radius, far * 1e-3f);
    return glm::perspectiveLH_NO(2.0f * HalfSpotRadians(light), 1.0f, near, far) *
           glm::lookAtLH(eye, eye + direction, up);
}

} // namespace

void Bounds::Add(glm::vec3 point) {
    min = empty ? point : glm::min(min, point);
    max = empty ? point : glm::max(max, point);
    empty = false;
}

LightSetup SetUpLights(const std::vector<const Light*>& lights, const Bounds& casters) {
    LightSetup setup;
    for (const Light* light : lights) {
        if (setup.count == kMaxLights) {
            break;
        }
        const int i = setup.count++;
        const Transform& transform = light->GetTransform();
        const bool spot = light->Kind() == LightKind::Spot;
        const float half = HalfSpotRadians(*light);
        setup.position[i] = glm::vec4(transform.Position(), spot ? 1.0f : 0.0f);
        // Cosines fall as angles grow, so the edge value is the smaller one: a 30 degree spot
        // stores cos 15, about 0.966, here and cos 12, about 0.978, with the colour.
        setup.direction[i] = glm::vec4(glm::normalize(transform.Forward()), std::cos(half));
        setup.color[i] = glm::vec4(glm::vec3(light->GetColor()) * light->Intensity(),
                                   std::cos(half * kSpotFullFraction));
        // The negative index means no caster has been chosen yet, so later casters are passed
        // over. Lights past the limit are never considered.
        if (setup.shadowLight < 0 && light->CastsShadows()) {
            setup.shadowLight = i;
            setup.shadowViewProjection = ShadowView(*light, casters);
        }
    }
    return setup;
}

} // namespace engine
