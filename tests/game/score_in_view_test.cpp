#include <string>
#include <vector>

#include <glm/common.hpp>

#include "engine/ui/widget_tree.h"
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

// The screen box around the points.
struct Box {
    glm::vec2 low{1e9f}, high{-1e9f};
    void Add(glm::vec2 p) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    bool Overlaps(const Box& other) const {
        return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y &&
               other.low.y < high.y;
    }
};

// Both goal mouths show whole in every resting view on a tablet, a 16:9 screen, two long
// phones and a phone held upright, the match's buttons cover neither penalty area, and the
// field between the goals spans at least 60 % of the screen's width.
TEST_F(ScoreInView, TheGoalMouthsShowWholeAndTheButtonsLeaveThePenaltyAreasFree) {
    ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
    Frame();
    for (const glm::vec2 screen :
         {glm::vec2(1024, 768), glm::vec2(1920, 1080), glm::vec2(2340, 1080), glm::vec2(2400, 1080),
          glm::vec2(1080, 1920)}) {
        screenSize = screen;
        Frame();
        std::vector<Box> buttons;
        for (const char* path :
             {"FootballTable/UI/ToSubmenu", "FootballTable/UI/ToSubmenu/Cam3DButton"}) {
            const auto placed = engine::PlaceWidget(Object(path));
            ASSERT_TRUE(placed) << path;
            Box box;
            for (const glm::vec2 corner : engine::ScreenCorners(placed->toScreen, placed->size)) {
                box.Add(corner);
            }
            buttons.push_back(box);
        }
        for (const View view : {View::TOP, View::ABOVE}) { // where the shipped table rests
            RestIn(view);
            const std::string where = std::to_string(static_cast<int>(screen.x)) + "x" +
                                      std::to_string(static_cast<int>(screen.y)) + " in view " +
                                      std::to_string(static_cast<int>(view));
            const float across = Pixel({0.6f, 0.825f, 0.0f}).x - Pixel({-0.6f, 0.825f, 0.0f}).x;
            EXPECT_GE(across, 0.6f * screen.x) << where;
            for (const float side : {-1.0f, 1.0f}) {
                for (const float y : {0.825f, 0.89f}) {
                    for (const float z : {-0.1f, 0.1f}) {
                        const glm::vec2 p = Pixel({side * 0.62f, y, z});
                        EXPECT_TRUE(p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y)
                            << "goal mouth " << side << " at " << where << ": " << p.x << ", "
                            << p.y;
                    }
                }
                Box penalty;
                for (const float x : {0.42f, 0.6f}) {
                    for (const float z : {-0.21f, 0.21f}) {
                        penalty.Add(Pixel({side * x, 0.825f, z}));
                    }
                }
                for (const Box& button : buttons) {
                    EXPECT_FALSE(button.Overlaps(penalty))
                        << "a button over the penalty area " << side << " at " << where;
                }
            }
        }
    }
}

// Wherever the ball lies on the field, every view play rests or waits in shows it: a ball
// held out of the picture would stay there, as nothing asks for another view.
TEST_F(ScoreInView, EveryPlayViewShowsTheWholeField) {
    ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
    Frame();
    for (const glm::vec2 screen : {glm::vec2(1024, 768), glm::vec2(1920, 1080),
                                   glm::vec2(2340, 1080), glm::vec2(2400, 1080)}) {
        screenSize = screen;
        Frame();
        for (const View view : {View::TOP, View::ABOVE, View::REARREAR}) {
            RestIn(view);
            for (const float x : {-0.6f, 0.0f, 0.6f}) {
                for (const float z : {-0.33f, 0.0f, 0.33f}) {
                    const glm::vec2 p = Pixel({x, 0.8425f, z});
                    EXPECT_TRUE(p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y)
                        << "view " << static_cast<int>(view) << " at " << screen.x << "x"
                        << screen.y << ": the ball at " << x << ", " << z << " shows at " << p.x
                        << ", " << p.y;
                }
            }
        }
    }
}

} // namespace
} // namespace game::testing
