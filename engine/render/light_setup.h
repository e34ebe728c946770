#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Light;

inline constexpr int kMaxLights = 8;

// A box in world space, empty until a point is added.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;

    void Add(glm::vec3 point);
};

// The lights as the lit shader reads them.
struct LightSetup {
    int count = 0;
    glm::vec4 position[kMaxLights];       // xyz; w 1 for a spot, 0 for directional
    glm::vec4 direction[kMaxLights];      // the way the light travels; w cos of the cone's edge
    glm::vec4 color[kMaxLights];          // rgb times intensity; w cos where the cone is full
    int shadowLight = -1;                 // index of the light that casts shadows, -1 for none
    glm::mat4 shadowViewProjection{1.0f}; // world to the shadow map's clip space
};

// The first kMaxLights of lights, in order; the first of them that casts shadows gets a
// shadow view that holds all of casters (a spot light: as far as its cone reaches).
LightSetup SetUpLights(const std::vector<const Light*>& lights, const Bounds& casters);

} // namespace engine
