#include <string>
#include <vector>

#include "game_fixture.h"

namespace game::testing {
namespace {

struct BoxTop {
    std::string path;
    float y;       // world height of the top face
    glm::vec2 min; // its extent on the ground (x, z), turned boxes by their bounds
    glm::vec2 max;
};

std::vector<BoxTop> BoxTops(const engine::Scene& scene) {
    std::vector<BoxTop> tops;
    for (const engine::SceneObject* object : scene.AllObjects()) {
        const auto* renderer = object->GetComponent<engine::Renderer>();
        if (!renderer || renderer->Shape() != engine::MeshShape::Box) {
            continue;
        }
        const glm::mat4 model = object->GetTransform().LocalToWorld();
        BoxTop top{object->Name(), -1e9f, glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                  (corner & 4) ? 0.5f : -0.5f);
            const glm::vec3 world(model * glm::vec4(local * renderer->Size(), 1.0f));
            top.y = std::max(top.y, world.y);
            top.min = glm::min(top.min, glm::vec2(world.x, world.z));
            top.max = glm::max(top.max, glm::vec2(world.x, world.z));
        }
        tops.push_back(top);
    }
    return tops;
}

// No two boxes of the table share the height of their tops where they overlap: such
// faces fight over the same pixels and flicker.
TEST_F(GameTest, NoTwoBoxTopsOfTheTableLieInOnePlane) {
    ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
    Frame();
    const std::vector<BoxTop> tops = BoxTops(*scene);
    ASSERT_GT(tops.size(), 20u);
    for (std::size_t i = 0; i < tops.size(); ++i) {
        for (std::size_t j = i + 1; j < tops.size(); ++j) {
            const BoxTop& a = tops[i];
            const BoxTop& b = tops[j];
            const glm::vec2 overlap = glm::min(a.max, b.max) - glm::max(a.min, b.min);
            if (overlap.x > 1e-5f && overlap.y > 1e-5f) {
                EXPECT_GT(std::abs(a.y - b.y), 5e-4f)
                    << a.path << " and " << b.path << " both have their top at " << a.y;
            }
        }
    }
}

} // namespace
} // namespace game::testing
