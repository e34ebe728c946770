#pragma once

#include <string>

#include "engine/render/rgba_image.h"

namespace engine {

// Writes the image as a PNG with its top row first, as image viewers expect. Returns an
// empty string on success, else what failed and the path.
std::string WritePng(const RgbaImage& image, const std::string& path);

} // namespace engine
