#pragma once

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/rgba_image.h"

namespace game::testing {

// CIE L*a*b* of an sRGB colour, for colour differences as the eye sees them.
inline glm::vec3 Lab(glm::vec3 srgb) {
    const auto linear = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    const glm::vec3 l(linear(srgb.r), linear(srgb.g), linear(srgb.b));
    const glm::vec3 xyz(0.4124f * l.r + 0.3576f * l.g + 0.1805f * l.b,
                        0.2126f * l.r + 0.7152f * l.g + 0.0722f * l.b,
                        0.0193f * l.r + 0.1192f * l.g + 0.9505f * l.b);
    const auto f = [](float t) {
        return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f;
    };
    const glm::vec3 n(f(xyz.x / 0.9505f), f(xyz.y), f(xyz.z / 1.089f));
    return {116.0f * n.y - 16.0f, 500.0f * (n.x - n.y), 200.0f * (n.y - n.z)};
}
inline float DeltaE(glm::vec3 a, glm::vec3 b) {
    return glm::length(Lab(a) - Lab(b));
}
inline float Luminance(glm::vec3 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

inline bool Inside(const engine::RgbaImage& image, glm::vec2 pixel) {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < image.width && pixel.y < image.height;
}
// The mean colour of the image's pixels within radius of the pixel.
inline glm::vec3 Mean(const engine::RgbaImage& image, glm::vec2 pixel, int radius = 1) {
    glm::vec3 sum(0.0f);
    int counted = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const glm::vec2 p = pixel + glm::vec2(dx, dy);
            if (Inside(image, p)) {
                sum += glm::vec3(image.At(static_cast<int>(p.x), static_cast<int>(p.y)));
                ++counted;
            }
        }
    }
    return counted ? sum / static_cast<float>(counted) : sum;
}

// Where the shadow of a ball lying on the field shows beside it, and the field a ball's
// width to either side of that place, across the light.
struct BallShadowSpots {
    glm::vec3 shadow;
    glm::vec3 besides[2];
};
inline BallShadowSpots BallShadow(glm::vec3 ball, float radius, float fieldTop,
                                  glm::vec3 lightDirection) {
    const glm::vec3 d = lightDirection;
    // The shadow is an ellipse that reaches beyond the ball: the middle of the part that
    // shows, between the ball's outline and the shadow's far end.
    const glm::vec3 along = glm::normalize(glm::vec3(d.x, 0.0f, d.z));
    const float elevation = std::asin(-d.y);
    const float farEnd = radius / std::tan(elevation) + radius / std::sin(elevation);
    const glm::vec3 shadow = glm::vec3(ball.x, fieldTop, ball.z) + along * (radius + farEnd) * 0.5f;
    const glm::vec3 across(-along.z, 0.0f, along.x);
    return {shadow, {shadow - across * 0.045f, shadow + across * 0.045f}};
}

} // namespace game::testing
