#include "engine/render/texture_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include <glm/common.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <stb_perlin.h>

namespace engine {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr float kPi = std::numbers::pi_v<float>;

// Shades every pixel from its uv (pixel centres, v = 0 on the bottom row) and its column
// and row.
TextureImage Paint(int width, int height, const std::function<vec4(vec2, glm::ivec2)>& shade) {
    TextureImage image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    std::uint8_t* out = image.rgba.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const vec2 uv((x + 0.5f) / width, (y + 0.5f) / height);
            const vec4 colour = glm::clamp(shade(uv, {x, y}), 0.0f, 1.0f);
            for (int c = 0; c < 4; ++c) {
                *out++ = static_cast<std::uint8_t>(std::lround(colour[c] * 255.0f));
            }
        }
    }
    return image;
}

float Noise(vec2 p, int seed) {
    return stb_perlin_noise3_seed(p.x, p.y, 0.5f, 0, 0, 0, seed);
}

float Fbm(vec2 p, int octaves) {
    return stb_perlin_fbm_noise3(p.x, p.y, 0.25f, 2.0f, 0.5f, octaves);
}

// A repeatable value in 0..1 for a grid cell.
float CellHash(int x, int y, std::uint32_t salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ salt * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Fine grain, one value in -1..1 per pixel.
float Grain(glm::ivec2 pixel, std::uint32_t salt) {
    return CellHash(pixel.x, pixel.y, salt) * 2.0f - 1.0f;
}

// A smooth function of uv sampled every step pixels and interpolated in between, for
// noise too slow to evaluate at every pixel of a large texture.
class Lattice {
public:
    Lattice(int width, int height, int step, const std::function<float(vec2)>& f)
        : columns_(width / step + 2), rows_(height / step + 2),
          scale_(float(width) / step, float(height) / step) {
        values_.reserve(std::size_t(columns_) * rows_);
        for (int j = 0; j < rows_; ++j) {
            for (int i = 0; i < columns_; ++i) {
                values_.push_back(f(vec2(i, j) / scale_));
            }
        }
    }

    float At(vec2 uv) const {
        const vec2 g = glm::clamp(uv * scale_, vec2(0.0f), vec2(columns_ - 1, rows_ - 1) - 1e-3f);
        const int i = int(g.x), j = int(g.y);
        const vec2 t = g - vec2(i, j);
        const auto value = [&](int di, int dj) {
            return values_[std::size_t(j + dj) * columns_ + std::size_t(i + di)];
        };
        return glm::mix(glm::mix(value(0, 0), value(1, 0), t.x),
                        glm::mix(value(0, 1), value(1, 1), t.x), t.y);
    }

private:
    int columns_;
    int rows_;
    vec2 scale_;
    std::vector<float> values_;
};

float Coverage(float signedDistance, float pixel) {
    return std::clamp(0.5f - signedDistance / pixel, 0.0f, 1.0f);
}

float BoxDistance(vec2 p, vec2 centre, vec2 half) {
    const vec2 q = glm::abs(p - centre) - half;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f);
}

// The playing field these textures are drawn for, in scene units: goal to goal along u,
// wall to wall along v.
constexpr vec2 kField{1.2f, 0.7f};
constexpr int kFieldWidth = 1024;
constexpr int kFieldHeight = 600;

// How much of the point p (field units, origin at the centre spot) the markings cover:
// the touch lines, the halfway line, the centre circle and spot, and at each end the goal
// area, the penalty area, its spot and arc.
float MarkingCoverage(vec2 p) {
    constexpr float halfWidth = 0.0045f;
    constexpr vec2 inner{0.58f, 0.33f};
    const float pixel = kField.x / kFieldWidth;
    float line = std::abs(BoxDistance(p, vec2(0.0f), inner));
    line = std::min(line, std::abs(p.y) <= inner.y ? std::abs(p.x) : 1.0f);
    line = std::min(line, std::abs(glm::length(p) - 0.1f));
    // Spots no wider than a line, so that none is taken for a ball.
    constexpr float spotRadius = 0.005f;
    float spot = glm::length(p) - spotRadius;
    for (float side : {-1.0f, 1.0f}) {
        line = std::min(
            line, std::abs(BoxDistance(p, {side * (inner.x - 0.035f), 0.0f}, {0.035f, 0.11f})));
        line = std::min(line,
                        std::abs(BoxDistance(p, {side * (inner.x - 0.09f), 0.0f}, {0.09f, 0.21f})));
        const vec2 penaltySpot(side * (inner.x - 0.13f), 0.0f);
        spot = std::min(spot, glm::length(p - penaltySpot) - spotRadius);
        if (side * p.x < inner.x - 0.18f) {
            line = std::min(line, std::abs(glm::length(p - penaltySpot) - 0.08f));
        }
    }
    return std::max(Coverage(line - halfWidth, pixel), Coverage(spot, pixel));
}

vec2 FieldPoint(vec2 uv) {
    return (uv - 0.5f) * kField;
}

TextureImage FieldFelt() {
    const Lattice cloud(kFieldWidth, kFieldHeight, 8,
                        [](vec2 uv) { return Fbm(uv * vec2(6.0f, 4.0f), 3); });
    TextureImage image = Paint(kFieldWidth, kFieldHeight, [&](vec2 uv, glm::ivec2 pixel) {
        const vec2 p = FieldPoint(uv);
        // Mown stripes across the field and the fibres of the felt.
        const bool lightStripe = static_cast<int>(std::floor((p.x + 0.6f) / 0.1f)) % 2 == 0;
        const float fibre = 1.0f + 0.04f * Grain(pixel, 1) + 0.05f * cloud.At(uv);
        const vec3 felt = vec3(0.11f, 0.47f, 0.17f) * (lightStripe ? 1.06f : 0.94f) * fibre;
        return vec4(glm::mix(felt, vec3(0.95f), MarkingCoverage(p)), 1.0f);
    });
    image.gloss = 0.0f;
    return image;
}

TextureImage FieldSand() {
    const Lattice cloud(kFieldWidth, kFieldHeight, 4,
                        [](vec2 uv) { return Fbm(uv * vec2(24.0f, 14.0f), 4); });
    TextureImage image = Paint(kFieldWidth, kFieldHeight, [&](vec2 uv, glm::ivec2 pixel) {
        const vec2 p = FieldPoint(uv);
        // Sandstone slabs with thin joints, each slab a little different.
        const vec2 slab = (p + kField * 0.5f) / 0.1f;
        const vec2 cell = glm::floor(slab);
        const vec2 inSlab = slab - cell;
        const float joint =
            std::min(std::min(inSlab.x, 1.0f - inSlab.x), std::min(inSlab.y, 1.0f - inSlab.y));
        const float tint = 0.92f + 0.12f * CellHash(int(cell.x), int(cell.y), 7);
        const float grit = 1.0f + 0.08f * cloud.At(uv) + 0.04f * Grain(pixel, 2);
        // Pale, so that the red figures do not melt into it.
        vec3 sand = vec3(0.8f, 0.66f, 0.45f) * tint * grit;
        sand = glm::mix(vec3(0.55f, 0.45f, 0.32f), sand, glm::smoothstep(0.0f, 0.04f, joint));
        return vec4(glm::mix(sand, vec3(0.42f, 0.22f, 0.08f), MarkingCoverage(p)), 1.0f);
    });
    image.gloss = 0.05f;
    return image;
}

const std::array<vec3, 5> kPaintPalette = {vec3(0.86f, 0.20f, 0.45f), vec3(0.98f, 0.76f, 0.16f),
                                           vec3(0.13f, 0.62f, 0.72f), vec3(0.95f, 0.45f, 0.14f),
                                           vec3(0.38f, 0.26f, 0.74f)};

// Patches of flat paint, as on an abstract canvas: n in 0..1 picks the colour.
float PaintPatchNoise(vec2 p) {
    const vec2 warp(Fbm(p * 2.0f, 3), Fbm(p * 2.0f + vec2(5.2f, 1.3f), 3));
    return Fbm(p * 1.6f + warp * 1.5f, 4) * 0.5f + 0.5f;
}

// The field's paints keep clear of the teams' blue and red.
const std::array<vec3, 5> kFieldPaintPalette = {vec3(0.96f, 0.8f, 0.3f), vec3(0.45f, 0.78f, 0.55f),
                                                vec3(0.96f, 0.68f, 0.46f), vec3(0.72f, 0.84f, 0.3f),
                                                vec3(0.88f, 0.74f, 0.66f)};

vec3 PaintColour(float n) {
    const int index = static_cast<int>(std::floor(n * 9.0f)) % int(kFieldPaintPalette.size());
    return kFieldPaintPalette[std::size_t(std::max(index, 0))];
}

TextureImage FieldPaint() {
    const Lattice patches(kFieldWidth, kFieldHeight, 4,
                          [](vec2 uv) { return PaintPatchNoise(FieldPoint(uv) * 1.4f); });
    TextureImage image = Paint(kFieldWidth, kFieldHeight, [&](vec2 uv, glm::ivec2 pixel) {
        const vec2 p = FieldPoint(uv);
        // Brush streaks: grain that runs along the stroke direction.
        const glm::ivec2 streakCell(pixel.x / 24 + pixel.y / 40, (pixel.y - pixel.x / 2) / 2);
        const float streak = Grain(streakCell, 3);
        // Softened toward a cool grey canvas, so the strong blue and red figures stand out
        // against every patch; the markings in slate.
        const vec3 paint = glm::mix(PaintColour(patches.At(uv)), vec3(0.62f, 0.7f, 0.8f), 0.4f);
        const vec3 canvas = paint * (1.0f + 0.05f * streak);
        return vec4(glm::mix(canvas, vec3(0.3f, 0.31f, 0.38f), MarkingCoverage(p)), 1.0f);
    });
    image.gloss = 0.2f;
    return image;
}

TextureImage FrameWood() {
    TextureImage image = Paint(512, 128, [](vec2 uv, glm::ivec2) {
        // Growth rings cut lengthwise: bands along u, bent by noise.
        const float warp = Fbm(vec2(uv.x * 2.5f, uv.y * 5.0f), 4);
        const float rings = uv.y * 9.0f + warp * 2.2f;
        const float band = std::pow(0.5f + 0.5f * std::sin(rings * 2.0f * kPi), 3.0f);
        const float fibre = 0.06f * Noise(vec2(uv.x * 6.0f, uv.y * 160.0f), 4);
        const vec3 wood = glm::mix(vec3(0.64f, 0.41f, 0.22f), vec3(0.40f, 0.23f, 0.11f), band);
        return vec4(wood * (1.0f + fibre), 1.0f);
    });
    image.gloss = 0.35f;
    return image;
}

TextureImage FrameStone() {
    TextureImage image = Paint(512, 256, [](vec2 uv, glm::ivec2) {
        // Courses of dressed blocks, every other course shifted by half a block.
        const float rows = 4.0f;
        const float row = std::floor(uv.y * rows);
        const float x = uv.x * 4.0f + (int(row) % 2 == 0 ? 0.0f : 0.5f);
        const vec2 cell(std::floor(x), row);
        const vec2 inBlock(x - cell.x, uv.y * rows - row);
        const float joint = std::min(std::min(inBlock.x, 1.0f - inBlock.x) * 2.0f,
                                     std::min(inBlock.y, 1.0f - inBlock.y));
        const float tint = 0.88f + 0.18f * CellHash(int(cell.x) % 4, int(cell.y), 11);
        const float grit = 1.0f + 0.1f * Fbm(uv * vec2(16.0f, 8.0f), 4) +
                           0.05f * Noise(uv * vec2(200.0f, 100.0f), 5);
        const vec3 stone = vec3(0.70f, 0.55f, 0.35f) * tint * grit;
        return vec4(glm::mix(vec3(0.36f, 0.27f, 0.17f), stone, glm::smoothstep(0.0f, 0.05f, joint)),
                    1.0f);
    });
    image.gloss = 0.05f;
    return image;
}

TextureImage FramePaint() {
    TextureImage image = Paint(512, 128, [](vec2 uv, glm::ivec2) {
        // Bold wavy diagonal stripes with a few splashes on top.
        const float wave = 0.04f * std::sin(uv.x * 18.0f) + 0.03f * Fbm(uv * 6.0f, 3);
        const float stripe = (uv.x * 4.0f + uv.y) + wave * 4.0f;
        const int index = static_cast<int>(std::floor(stripe * 2.0f)) % int(kPaintPalette.size());
        vec3 colour = kPaintPalette[std::size_t((index + 5) % 5)];
        const vec2 splash = uv * vec2(16.0f, 4.0f);
        const vec2 cell = glm::floor(splash);
        const vec2 centre = cell + vec2(CellHash(int(cell.x), int(cell.y), 3),
                                        CellHash(int(cell.x), int(cell.y), 4));
        if (glm::length(splash - centre) < 0.18f) {
            colour = vec3(0.97f);
        }
        return vec4(colour, 1.0f);
    });
    image.gloss = 0.3f;
    return image;
}

TextureImage Chrome() {
    TextureImage image = Paint(128, 128, [](vec2 uv, glm::ivec2) {
        // Around a rod (u) the polished surface mirrors a bright window, a dark room
        // and a softer lamp; along it (v) fine brushing.
        const auto band = [&](float centre, float width) {
            const float d = std::abs(uv.x - centre);
            return std::exp(-std::pow(std::min(d, 1.0f - d) / width, 2.0f));
        };
        const float light = 0.55f + 0.45f * band(0.18f, 0.05f) + 0.25f * band(0.68f, 0.08f) -
                            0.3f * band(0.43f, 0.09f) - 0.15f * band(0.92f, 0.06f);
        const float brushed = 0.03f * Noise(vec2(uv.x * 200.0f, uv.y * 4.0f), 6);
        return vec4(vec3(0.9f, 0.93f, 1.0f) * (light + brushed), 1.0f);
    });
    image.gloss = 1.0f;
    return image;
}

TextureImage Net() {
    constexpr int size = 128;
    constexpr float cells = 8.0f;
    TextureImage image = Paint(size, size, [](vec2 uv, glm::ivec2) {
        const vec2 inCell = glm::fract(uv * cells);
        const vec2 toThread = glm::min(inCell, 1.0f - inCell) * (size / cells);
        const float thread = std::min(toThread.x, toThread.y);
        return vec4(vec3(0.93f), thread < 1.3f ? 1.0f : 0.0f);
    });
    image.cutout = true;
    return image;
}

TextureImage Arrow() {
    TextureImage image = Paint(256, 64, [](vec2 uv, glm::ivec2) {
        // Four chevrons pointing toward +u; the strip repeats seamlessly along u.
        const float x = glm::fract(uv.x * 4.0f);
        const float y = std::abs(uv.y * 2.0f - 1.0f);
        const float centre = 0.62f - 0.38f * y;
        const bool inside = std::abs(x - centre) < 0.13f && y < 0.8f;
        return vec4(1.0f, 0.86f, 0.3f, inside ? 1.0f : 0.0f);
    });
    image.cutout = true;
    image.gloss = 0.1f;
    return image;
}

TextureImage BallIcon() {
    // A white ball with dark patches, lit from the top left, on a transparent square.
    TextureImage image = Paint(128, 128, [](vec2 uv, glm::ivec2) {
        const vec2 p = uv * 2.0f - 1.0f;
        const float r = glm::length(p);
        const float edge = glm::clamp((1.0f - r) * 64.0f, 0.0f, 1.0f);
        // Patches where the nearest of six points on the ball is close.
        constexpr std::array<vec2, 6> kPatches = {vec2(0.0f, 0.0f),    vec2(0.0f, 0.72f),
                                                  vec2(0.68f, 0.22f),  vec2(0.42f, -0.6f),
                                                  vec2(-0.42f, -0.6f), vec2(-0.68f, 0.22f)};
        float nearest = 10.0f;
        for (const vec2 patch : kPatches) {
            nearest = std::min(nearest, glm::length(p - patch));
        }
        const float patch = nearest < 0.22f ? 1.0f : 0.0f;
        const float light =
            0.75f +
            0.25f * glm::dot(glm::normalize(vec3(p, std::sqrt(std::max(0.0f, 1.0f - r * r)))),
                             glm::normalize(vec3(-0.4f, 0.5f, 0.75f)));
        const vec3 colour = glm::mix(vec3(0.97f), vec3(0.1f), patch) * light;
        return vec4(colour, edge);
    });
    image.cutout = true;
    return image;
}

TextureImage White() {
    TextureImage image = Paint(4, 4, [](vec2, glm::ivec2) { return vec4(1.0f); });
    image.gloss = 0.35f;
    return image;
}

struct Recipe {
    std::string name;
    TextureImage (*make)();
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {std::string(kDefaultTextureName), White},
        {"field_felt", FieldFelt},
        {"field_sand", FieldSand},
        {"field_paint", FieldPaint},
        {"frame_wood", FrameWood},
        {"frame_stone", FrameStone},
        {"frame_paint", FramePaint},
        {"chrome", Chrome},
        {"net", Net},
        {"arrow", Arrow},
        {"ball_icon", BallIcon},
    };
    return recipes;
}

} // namespace

const std::vector<std::string>& SynthesizedTextureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Recipe& recipe : Recipes()) {
            all.push_back(recipe.name);
        }
        return all;
    }();
    return names;
}

std::optional<TextureImage> SynthesizeTexture(std::string_view name) {
    for (const Recipe& recipe : Recipes()) {
        if (recipe.name == name) {
            return recipe.make();
        }
    }
    return std::nullopt;
}

} // namespace engine
