#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A picture made in code: four bytes (red, green, blue, alpha) a pixel, rows from v = 0
// (the bottom, as OpenGL stores them) upward.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    float gloss = 0.0f;  // 0 matte felt .. 1 polished chrome
    bool cutout = false; // alpha below one half is a hole, and both sides show
};

// The name of the texture drawn when a material names none.
inline constexpr std::string_view kDefaultTextureName = "white";

// Every name SynthesizeTexture knows, in a fixed order.
const std::vector<std::string>& SynthesizedTextureNames();

// The same picture for the same name on every run; nullopt for a name it does not know.
std::optional<TextureImage> SynthesizeTexture(std::string_view name);

} // namespace engine
