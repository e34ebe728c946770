#include "engine/render/png_writer.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <stb_image_write.h>

namespace engine {

std::string WritePng(const RgbaImage& image, const std::string& path) {
    if (image.Empty() || image.rgba.size() != std::size_t(image.width) * image.height * 4) {
        return "cannot write \"" + path + "\": there is no picture to write";
    }
    const std::size_t stride = std::size_t(image.width) * 4;
    std::vector<std::uint8_t> topDown(image.rgba.size());
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&topDown[std::size_t(y) * stride],
                    &image.rgba[std::size_t(image.height - 1 - y) * stride], stride);
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, topDown.data(),
                       static_cast<int>(stride)) == 0) {
        return "cannot write \"" + path + "\": the file could not be created or written";
    }
    return {};
}

} // namespace engine
