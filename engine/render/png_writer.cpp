/*
 * Flips a bottom-up RGBA image to top-down, encodes it as PNG in memory and hands the bytes to
 * WriteWholeFile in one call, so a failed encoding never touches the file.
 */
#include "engine/render/png_writer.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/output_file.h"

namespace engine {

std::string WritePng(const RgbaImage& image, const std::string& path) {
    // The exact size match keeps the row copies below in bounds: a 2 by 3 image must hold 24
    // bytes.
    if (image.Empty() || image.rgba.size() != std::size_t(image.width) * image.height * 4) {
        return "cannot write \"" + path + "\": there is no picture to write";
    }
    const std::size_t stride = std::size_t(image.width) * 4;
    std::vector<std::uint8_t> topDown(image.rgba.size());
    // With height 3, output rows 0, 1, 2 come from source rows 2, 1, 0.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&topDown[std::size_t(y) * stride],
                    &image.rgba[std::size_t(image.height - 1 - y) * stride], stride);
    }
    // Encoded in memory, so that every write and the close can be checked.
    std::vector<std::uint8_t> png;
    // Captures nothing, so it converts to the plain function pointer stb needs; png arrives
    // through out.
    const auto append = [](void* out, void* data, int size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(out)->insert(
            static_cast<std::vector<std::uint8_t>*>(out)->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, topDown.data(),
                               static_cast<int>(stride)) == 0) {
        return "cannot write \"" + path + "\": the picture could not be encoded";
    }
    const std::string error = WriteWholeFile(
        path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    if (!error.empty()) {
        return "cannot write \"" + path + "\": " + error;
    }
    return {};
}

} // namespace engine
