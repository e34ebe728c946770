#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/render_scale.h"

namespace engine {
namespace {

constexpr double kVsync = 1000.0 / 60.0;

// Milliseconds from picture n - 1 to picture n (n from 1) for a device drawing at scale;
// a negative value -p: a pause of p milliseconds comes before picture n.
using Device = double (*)(float scale, int n);

struct Case {
    const char* name;
    Device device;
    double seconds;
    std::vector<float> scales; // every scale it takes, in order, the first one included
};

// The scales a run of pictures leads through.
std::vector<float> ScalesTaken(const Case& c) {
    RenderScale scale;
    std::vector<float> taken{scale.Value()};
    double now = 0.0;
    scale.OnPicture(now);
    for (int n = 1; now < c.seconds * 1000.0; ++n) {
        double since = c.device(scale.Value(), n);
        if (since < 0.0) {
            scale.Pause();
            now -= since;
            scale.OnPicture(now);
            since = c.device(scale.Value(), ++n);
        }
        now += since;
        scale.OnPicture(now);
        if (scale.Value() != taken.back()) {
            taken.push_back(scale.Value());
        }
    }
    return taken;
}

std::string Show(const std::vector<float>& scales) {
    std::string text;
    for (float s : scales) {
        char step[16];
        std::snprintf(step, sizeof step, " %.2f", s);
        text += step;
    }
    return text;
}

TEST(RenderScaleTest, FrameTimesLeadToTheseScales) {
    const Case cases[] = {
        {"a device that keeps up stays at full size",
         [](float, int) { return kVsync; },
         30.0,
         {1.0f}},
        {"a 30 Hz screen is not slow", [](float, int) { return 2.0 * kVsync; }, 30.0, {1.0f}},
        {"a stall a second moves nothing",
         [](float, int n) { return n % 60 == 0 ? 400.0 : kVsync; },
         30.0,
         {1.0f}},
        {"the first pictures build shaders",
         [](float, int n) { return n <= 2 ? 800.0 : kVsync; },
         10.0,
         {1.0f}},
        {"pictures at 26 a second, one in three slower",
         [](float, int n) { return n % 3 ? 38.0 : 45.0; },
         10.0,
         {1.0f}},
        // Judged by its first half second: 45 ms costs 1.6 times the aim, a step of 0.7.
        {"a weak graphics chip drops a step or two",
         [](float s, int) { return 5.0 + 40.0 * s * s; },
         30.0,
         {1.0f, 0.7f}},
        {"a slower one drops further at once",
         [](float s, int) { return 5.0 + 60.0 * s * s; },
         30.0,
         {1.0f, 0.6f}},
        {"a software rasterizer drops to the smallest and stays",
         [](float s, int) { return 40.0 + 585.0 * s * s; },
         30.0,
         {1.0f, 0.25f}},
        // Slow at any scale for two seconds, then quick: a step up every two seconds.
        {"headroom again climbs back a step at a time",
         [](float, int n) { return n <= 20 ? 100.0 : kVsync; },
         30.0,
         {1.0f, 0.5f, 0.25f, 0.3f, 0.35f, 0.42f, 0.5f, 0.6f, 0.7f, 0.85f, 1.0f}},
        // A second of quick pictures, then two thirds of a second of middling ones.
        {"quick spells broken by middling ones add up to no rise",
         [](float, int n) { return n <= 20       ? 100.0
                                   : n % 80 < 60 ? kVsync
                                                 : 33.0; },
         30.0,
         {1.0f, 0.5f, 0.25f}},
        // Quick up to 0.6, slow above: each rise to 0.7 fails and the next waits longer,
        // 4, 8 and 16 s (the next would wait 32 s).
        {"a rise that fails waits longer each time",
         [](float s, int) { return s <= 0.6f ? kVsync : 45.0; },
         60.0,
         {1.0f, 0.7f, 0.5f, 0.6f, 0.7f, 0.6f, 0.7f, 0.6f, 0.7f, 0.6f, 0.7f, 0.6f}},
        // Back from a lost screen: the first pictures rebuild everything.
        {"a pause and the slow pictures after it move nothing",
         [](float, int n) { return n == 100              ? -5000.0
                                   : n > 100 && n <= 103 ? 900.0
                                                         : kVsync; },
         20.0,
         {1.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(ScalesTaken(c)), Show(c.scales)) << c.name;
    }
}

} // namespace
} // namespace engine
