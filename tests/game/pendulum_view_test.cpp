#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "game/camera/camera_view_table.h"
#include "game/setup/spawn_script.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

constexpr float kFieldTop = 0.825f;
constexpr float kFarTouchline = 0.35f;
constexpr float kBobRadius = 0.012f;

using View = CameraMovement::CameraView;

// The pendulum's bob swings inside the picture of both resting views (the 3D view over
// the near side and the flat view from straight above) through a whole swing, on every
// table, on a 16:9 screen and on a long phone; and it hides no part of the field: the
// line of sight past its near edge meets the table beyond the far touchline.
class PendulumView : public ShippedMatchTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PendulumView, TheBobSwingsInsideEachRestingViewAndOffTheField) {
    Get<SpawnScript>("TableSpawner").ChangeTable(GetParam());
    Frames(3); // removed, loaded, started
    const std::string root = std::string(GetParam()) + "(Clone)";
    ASSERT_EQ(scene->FindWithTag("FootballTable")->Name(), root);
    engine::SceneObject& bob = Object(root + "/pendulum/PendulumBob");
    engine::SceneObject& eyeObject = Object(root + "/Main Camera");
    auto& camera = *eyeObject.GetComponent<engine::Camera>();
    Get<CameraMovement>(root + "/Main Camera").SetEnabled(false); // the view stays put
    for (const View view : {View::TOP, View::ABOVE}) {
        const CameraViewTarget& rest = *FindCameraViewTarget(view);
        eyeObject.GetTransform().SetPosition(rest.position);
        eyeObject.GetTransform().SetRotation(engine::EulerToRotation(rest.rotation));
        camera.SetFieldOfView(rest.fieldOfView);
        for (const glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(2340, 1080)}) {
            screenSize = screen;
            float lowX = screen.x;
            float highX = 0.0f;
            // Just over one swing at the shipped speed.
            for (float t = 0.0f; t < 4.5f; t += 0.1f) {
                Seconds(0.1f);
                ASSERT_LT(glm::distance(eyeObject.GetTransform().Position(), rest.position), 1e-4f)
                    << "the camera left the view";
                const glm::vec3 at = bob.GetTransform().Position();
                const glm::vec3 pixel = camera.WorldToScreenPoint(at);
                ASSERT_GT(pixel.z, 0.0f) << "behind the camera";
                EXPECT_TRUE(pixel.x >= 0 && pixel.x <= screen.x && pixel.y >= 0 &&
                            pixel.y <= screen.y)
                    << "view " << static_cast<int>(view) << " at " << screen.x << "x" << screen.y
                    << ": the bob shows at " << pixel.x << ", " << pixel.y;
                const glm::vec3 eye = rest.position;
                const glm::vec3 edge = at - glm::vec3(0.0f, 0.0f, kBobRadius);
                const glm::vec3 sight =
                    eye + (edge - eye) * ((eye.y - kFieldTop) / (eye.y - edge.y));
                EXPECT_GT(sight.z, kFarTouchline)
                    << "view " << static_cast<int>(view) << ": the bob hides the field at "
                    << sight.x << ", " << sight.z;
                lowX = std::min(lowX, pixel.x);
                highX = std::max(highX, pixel.x);
            }
            EXPECT_GT(highX - lowX, screen.y * 0.05f) << "the bob does not swing visibly";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, PendulumView,
                         ::testing::Values("FootballTable", "RedFootballTable",
                                           "UnlitFootballTable", "MultiPlayerTable"));

} // namespace
} // namespace game::testing
