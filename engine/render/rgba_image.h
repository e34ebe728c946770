#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// Pixels read back from a framebuffer: four bytes (red, green, blue, alpha) a pixel, rows
// from the bottom up, so (x, y) counts pixels from the bottom-left corner as screen points do.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // The pixel as colour components in 0..1; x and y must lie inside the image.
    glm::vec4 At(int x, int y) const {
        const std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }
};

} // namespace engine
