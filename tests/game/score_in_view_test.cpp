#include <string>

#include "game/camera/camera_view_table.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

using View = CameraMovement::CameraView;

// Every view the camera comes to rest in during play, on a single-player or a two-player
// table. The score views are close-ups of a goal that last two seconds: no place off the
// field shows in them and in these alike, so there the readout carries the score.
constexpr View kRestingViews[] = {View::TOP, View::STARTPOSITION, View::ABOVE};

class ScoreInView : public GameTest {
protected:
    void RestIn(View view) {
        const CameraViewTarget* target = FindCameraViewTarget(view);
        ASSERT_NE(target, nullptr);
        engine::SceneObject& camera = Object("FootballTable/Main Camera");
        camera.GetTransform().SetPosition(target->position);
        camera.GetTransform().SetEulerAngles(target->rotation);
        camera.GetComponent<engine::Camera>()->SetFieldOfView(target->fieldOfView);
    }
};

// The score cubes, where they start and where a goal slides them, stay inside the
// frame in every resting view on a tablet, a 16:9 screen and a long phone.
TEST_F(ScoreInView, TheCubesStayInsideEveryRestingView) {
    ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
    Frame();
    for (const glm::vec2 screen :
         {glm::vec2(1024, 768), glm::vec2(1920, 1080), glm::vec2(2340, 1080)}) {
        screenSize = screen;
        Frame();
        for (const View view : kRestingViews) {
            RestIn(view);
            for (const std::string side : {"Blue", "Red"}) {
                for (int i = 1; i <= 5; ++i) {
                    const std::string path =
                        "FootballTable/ScoreCubes/Little" + side + "Cube" + std::to_string(i);
                    const glm::vec3 centre = Object(path).GetTransform().Position();
                    for (const float slide : {0.0f, 0.03f}) {
                        for (const glm::vec3 corner :
                             {glm::vec3(-1, -1, -1), glm::vec3(1, 1, 1), glm::vec3(-1, 1, 1),
                              glm::vec3(1, 1, -1), glm::vec3(1, -1, 1), glm::vec3(-1, 1, -1)}) {
                            const glm::vec2 p =
                                Pixel(centre + glm::vec3(0, 0, slide) + corner * 0.0125f);
                            const bool inside =
                                p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y;
                            EXPECT_TRUE(inside)
                                << path << " in view " << static_cast<int>(view) << " at "
                                << screen.x << "x" << screen.y << ": " << p.x << ", " << p.y;
                        }
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace game::testing
