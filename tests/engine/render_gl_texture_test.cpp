/*
 * Checks the textures that are generated in code, straight from their bytes and without any
 * graphics context. At samples one texel by its relative position and Mean averages a whole image,
 * so the tests can speak of places and overall colour without knowing the resolution.
 * SynthesizeTexture returns an empty result for an unknown name, which is why the known names are
 * dereferenced directly.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include "engine/render/texture_synth.h"

namespace engine {
namespace {

// Takes u and v from 0 to 1. At exactly 1 the product equals the size, so it is clamped: with a
// width of 256, u = 0.5 gives column 128 and u = 1 gives 255 instead of 256.
glm::vec4 At(const TextureImage& image, float u, float v) {
    const int x = std::min(int(u * image.width), image.width - 1);
    const int y = std::min(int(v * image.height), image.height - 1);
    const std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Sums in double so that many small values lose no precision, and skips alpha. Dividing by the
// pixel count times 255 brings the result to the range 0 to 1.
glm::vec3 Mean(const TextureImage& image) {
    glm::dvec3 sum(0.0);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        sum += glm::dvec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
    }
    return glm::vec3(sum / (double(image.width) * image.height * 255.0));
}

TEST(TextureSynthTest, EveryNamedTextureIsMadeTheSameWayEachTime) {
    for (const std::string& name : SynthesizedTextureNames()) {
        const auto first = SynthesizeTexture(name);
        ASSERT_TRUE(first) << name;
        EXPECT_GT(first->width, 0) << name;
        EXPECT_EQ(first->rgba.size(), std::size_t(first->width) * first->height * 4) << name;
        // Compares every byte of two separate runs, so a generator with varying random numbers
        // would fail.
        EXPECT_EQ(SynthesizeTexture(name)->rgba, first->rgba) << name;
    }
    EXPECT_FALSE(SynthesizeTexture("no such texture"));
    EXPECT_FALSE(SynthesizeTexture(""));
}

TEST(TextureSynthTest, FeltFieldIsGreenWithWhiteMarkings) {
    const TextureImage field = *SynthesizeTexture("field_felt");
    // Field coordinates: u goal to goal, v wall to wall; (0.5, 0.5) is the centre spot.
    const struct {
        float u, v;
        bool marking;
    } points[] = {
        {0.5f, 0.5f, true},   // centre spot
        {0.5f, 0.85f, true},  // halfway line
        {0.3f, 0.25f, false}, // open grass in the player's half
        {0.75f, 0.7f, false}, // open grass in the opponent's half
        {0.9f, 0.5f, false},  // inside the penalty area
    };
    for (const auto& point : points) {
        const glm::vec4 c = At(field, point.u, point.v);
        if (point.marking) {
            // The smallest channel must be bright, which only a near-white texel achieves; bright
            // green alone would not pass.
            EXPECT_GT(std::min({c.r, c.g, c.b}), 0.85f) << point.u << "," << point.v;
        } else {
            EXPECT_GT(c.g, c.r + 0.2f) << point.u << "," << point.v;
            EXPECT_GT(c.g, c.b + 0.2f) << point.u << "," << point.v;
        }
    }
    EXPECT_FALSE(field.cutout);
}

TEST(TextureSynthTest, EachLevelLooksClearlyDifferent) {
    for (const std::array<const char*, 3>& looks :
         {std::array{"field_felt", "field_sand", "field_paint"},
          std::array{"frame_wood", "frame_stone", "frame_paint"}}) {
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                // Compares each pair within a group once. Only the average colour counts, so two
                // looks that differ just in pattern would fail.
                EXPECT_GT(glm::distance(Mean(*SynthesizeTexture(looks[a])),
                                        Mean(*SynthesizeTexture(looks[b]))),
                          0.1f)
                    << looks[a] << " and " << looks[b];
            }
        }
    }
}

TEST(TextureSynthTest, NetHasHolesAndChromeShines) {
    const TextureImage net = *SynthesizeTexture("net");
    int holes = 0;
    // Starts at the fourth byte and steps by four, so it reads only alpha values.
    for (std::size_t i = 3; i < net.rgba.size(); i += 4) {
        holes += net.rgba[i] == 0 ? 1 : 0;
    }
    EXPECT_TRUE(net.cutout);
    // Dividing the byte count by 4 gives the pixels, so more than half of the net must be open but
    // not all of it.
    EXPECT_GT(holes, int(net.rgba.size() / 4 / 2));
    EXPECT_LT(holes, int(net.rgba.size() / 4));
    // Only the order of gloss is fixed, chrome above wood above felt, which leaves the values free
    // to be tuned.
    EXPECT_GT(SynthesizeTexture("chrome")->gloss, SynthesizeTexture("frame_wood")->gloss);
    EXPECT_GT(SynthesizeTexture("frame_wood")->gloss, SynthesizeTexture("field_felt")->gloss);
}

} // namespace
} // namespace engine
