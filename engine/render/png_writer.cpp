/*
 * Turns a bottom-up pixel image into a PNG file in three stages: the rows are flipped, the result
 * is encoded into a byte vector, and that vector is written out with stdio. Each stage returns its
 * own message on failure, so the file is not opened, and an existing one not truncated, until
 * encoding has succeeded.
 */
#include "engine/render/png_writer.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <stb_image_write.h>

namespace engine {

std::string WritePng(const RgbaImage& image, const std::string& path) {
    // Emptiness is tested first because a negative size would become huge when cast. A 2 by 3
    // image must hold exactly 24 bytes, which keeps the row copies below in bounds.
    if (image.Empty() || image.rgba.size() != std::size_t(image.width) * image.height * 4) {
        return "cannot write \"" + path + "\": there is no picture to write";
    }
    const std::size_t stride = std::size_t(image.width) * 4;
    std::vector<std::uint8_t> topDown(image.rgba.size());
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&topDown[std::size_t(y) * stride],
                    &image.rgba[std::size_t(image.height - 1 - y) * stride], stride);
    }
    // Encoded in memory, so that every write and the close can be checked.
    std::vector<std::uint8_t> png;
    const auto append = [](void* out, void* data, int size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(out)->insert(
            static_cast<std::vector<std::uint8_t>*>(out)->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, topDown.data(),
                               static_cast<int>(stride)) == 0) {
        return "cannot write \"" + path + "\": the picture could not be encoded";
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return "cannot write \"" + path + "\": " + std::strerror(errno);
    }
    const bool written =
        std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    // Saved now because fclose may overwrite errno; fclose comes first in the test below so that
    // the file is closed even after a failed write.
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written) {
        return "cannot write \"" + path + "\": " + std::strerror(written ? errno : writeError);
    }
    return {};
}

} // namespace engine
