/*
 * Plays complete matches with a bot and judges the camera by counting frames. Each seed gets a
 * freshly loaded scene; every pass of the loop then feeds the bot's input, ticks, decides whether
 * the frame counts, and samples the ball, the rods and the camera volumes. The counters span both
 * seeds, and the shares are checked only after both matches have finished. A volume's firing is
 * inferred from the camera's state on the frame the ball enters it.
 */
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/bot/blue_bot.h"
#include "game/camera/camera_movement.h"
#include "game/camera/camera_movement_blocker.h"
#include "game/camera/camera_position_changer.h"
#include "game/camera/camera_switch_area_script.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

using View = CameraMovement::CameraView;

// Seeded bot matches on the shipped table at 1920x1080, in the 3D camera mode and in the
// flat one: how often the camera shows the ball, and the point of the blue rod nearest it
// across from the ball, while the ball is in play (thrown in and not yet in a goal); and
// how often each camera volume fired.
class CameraCoverageTest : public ShippedMatchTest, public ::testing::WithParamInterface<bool> {
protected:
    // A point behind the camera can still project to coordinates within the screen, so a positive
    // depth is required as well.
    bool InView(glm::vec3 world) {
        const glm::vec3 screen =
            scene->Find("Main Camera")->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
        return screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x <= screenSize.x &&
               screen.y <= screenSize.y;
    }
    // An axis-aligned test around the object's position, which takes no account of rotation, scale
    // or a collider offset. Height has 0.02 of slack: with a half height of 0.05, a ball centre
    // 0.07 above or below still counts.
    static bool Inside(const engine::SceneObject& volume, glm::vec3 point) {
        const glm::vec3 half = volume.GetComponent<engine::BoxCollider>()->Size() / 2.0f;
        const glm::vec3 d = glm::abs(point - volume.GetTransform().Position());
        return d.x <= half.x && d.y <= half.y + 0.02f && d.z <= half.z;
    }
};

TEST_P(CameraCoverageTest, TheCameraShowsTheBallAndTheNearestBlueRodWhileTheBallIsInPlay) {
    const bool flat = !GetParam();
    long frames = 0, ballShown = 0, rodShown = 0;
    std::map<std::string, int> fired;
    for (const std::uint64_t seed : {1u, 2u}) {
        // Class-wide state outlives a scene, so it is cleared before the set-up runs again for
        // this seed.
        ResetClassWideState();
        fingers = engine::FingerTracker();
        ASSERT_NO_FATAL_FAILURE(ShippedMatchTest::SetUp());
        // Seeded after the set-up, so random draws made while loading don't shift the match's
        // sequence.
        engine::Random::Seed(seed);
        BlueBot bot(*scene, seed, screenSize);
        ScoreManager& score = Manager();
        auto& blocker = Get<CameraMovementBlocker>("FootballTable");
        auto& camera = Get<CameraMovement>("FootballTable/Main Camera");
        std::map<std::string, bool> inside;
        int goalsSeen = 0;
        // The cap of 72000 frames keeps a match that never finishes from hanging the test.
        for (int frame = 0;
             frame < 20 * 60 * 60 && !score.isWaitingForAcceptMatchResultTouchSinglePlayer;
             ++frame) {
            // The is3D check stops further calls once the camera is flat.
            if (flat && blocker.is3D && Active("FootballTable/UI/ToSubmenu")) {
                blocker.CamMovement3D();
            }
            engine::InputFrame input = bot.Poll(0.0, kFrame);
            scene->SetInput(std::move(input));
            scene->Tick(kFrame);
            // From the throw-in to the goal: after it the ball is out of play.
            const int goals = score.scorePlayer + score.scoreOpponent;
            // The goal total is stored only while the ball is idle. If it was 3 and a goal makes
            // it 4, frames are skipped until the ball is idle again and 4 is stored.
            if (BallIdle()) {
                goalsSeen = goals;
            }
            // Skipping here also leaves the volume states below untouched, so they carry over from
            // the last counted frame.
            if (BallIdle() || !Active("FootballTable/UI/ToSubmenu") || goals != goalsSeen) {
                continue;
            }
            const glm::vec3 ball = Object("FootballTable/Ball").GetTransform().Position();
            const float vx = Get<engine::Rigidbody>("FootballTable/Ball").Velocity().x;
            ++frames;
            ballShown += InView(ball);
            // Nearest is measured along x alone. The sampled point takes the rod's x and height
            // but the ball's z, so it may lie where no figure stands.
            float nearest = std::numeric_limits<float>::max();
            glm::vec3 rodPoint{0.0f};
            for (engine::SceneObject* rod : scene->FindAllWithTag("PlayerRod")) {
                const glm::vec3 at = rod->GetTransform().Position();
                if (std::abs(at.x - ball.x) < nearest) {
                    nearest = std::abs(at.x - ball.x);
                    rodPoint = {at.x, at.y, ball.z};
                }
            }
            rodShown += InView(rodPoint);
            for (const char* name : {"CameraSwitchAreaBlueHalf", "CameraPositionChangerRedHalf",
                                     "CameraRestrictionArea"}) {
                engine::SceneObject* volume =
                    scene->FindByPath(std::string("FootballTable/") + name);
                // A missing or inactive volume counts as outside, so one that is activated around
                // the ball registers as a new entry.
                const bool in = volume && volume->ActiveInHierarchy() && Inside(*volume, ball);
                const bool entered = in && !inside[name];
                inside[name] = in;
                if (!entered) {
                    continue;
                }
                if (const auto* area = volume->GetComponent<CameraSwitchAreaScript>()) {
                    // Entry counts only while the ball moves toward -x and the camera already has
                    // the area's view. Adding false still creates the map entry, so an entry
                    // without effect is printed as 0.
                    fired[name] += vx < 0 && camera.currentCameraView == area->camView;
                } else if (const auto* changer = volume->GetComponent<CameraPositionChanger>()) {
                    fired[name] += camera.currentCameraView == changer->targetCameraView;
                } else {
                    // A volume with neither component is judged by the camera's obstruction flag.
                    fired[name] += camera.movementToTopViewObstucted;
                }
            }
        }
        // Fails if the loop ended at the frame cap, since the shares would then describe an
        // unfinished match.
        ASSERT_TRUE(score.isWaitingForAcceptMatchResultTouchSinglePlayer) << "seed " << seed;
    }
    const double ballShare = static_cast<double>(ballShown) / frames;
    const double rodShare = static_cast<double>(rodShown) / frames;
    std::printf("%s camera: ball in view %.2f %%, nearest blue rod in view %.2f %% of %ld frames\n",
                flat ? "flat" : "3D", 100 * ballShare, 100 * rodShare, frames);
    for (const auto& [name, count] : fired) {
        std::printf("  %s fired %d times\n", name.c_str(), count);
    }
    EXPECT_GE(ballShare, 0.99);
    EXPECT_GE(rodShare, 0.95);
    // In the flat mode the volume counts are printed but not required. In 3D, one firing across
    // both seeds is enough, and a volume never entered reads as 0 here.
    if (!flat) {
        for (const char* name : {"CameraSwitchAreaBlueHalf", "CameraPositionChangerRedHalf",
                                 "CameraRestrictionArea"}) {
            EXPECT_GE(fired[name], 1) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CameraCoverageTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ThreeD" : "Flat"; });

} // namespace
} // namespace game::testing
