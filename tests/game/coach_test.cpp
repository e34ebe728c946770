#include <string>

#include <gtest/gtest.h>

#include "engine/core/device_services.h"
#include "engine/core/headless_device_backend.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/coach.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

using engine::Touch;
using engine::TouchPhase;

class CoachTest : public ShippedMatchTest {
protected:
    Coach& Coaching() { return Get<Coach>("FootballTable/UI/Coach"); }
    std::string Prompt() { return Get<engine::Text>("FootballTable/UI/Coach").GetText(); }
    engine::Text& Hand() { return Get<engine::Text>("FootballTable/UI/Coach/Hand"); }
    void Begin() {
        Click({960, 560});
        StandComputerRodsAside();
        ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    }
    glm::vec2 RodTop(std::string_view rod, float z) {
        glm::vec3 point =
            Object("FootballTable/Rods/" + std::string(rod)).GetTransform().Position();
        point.y += 0.045f;
        point.z = z;
        return Pixel(point);
    }
    // A finger takes the rod and moves it along the table's width by `pixels` upward.
    void Drag(std::string_view rod, float pixels) {
        fingers.FingerDown(0, RodTop(rod, 0.0f));
        Frame();
        for (int i = 0; i < 10; ++i) {
            fingers.FingerMove(0, RodTop(rod, 0.0f) + glm::vec2(0.0f, pixels * (i + 1) / 10));
            Frame();
        }
        fingers.FingerUp(0);
        Frame();
    }
    // Lays the ball before the striker and lets it hold the ball for that long.
    void HoldAtStriker(float seconds) {
        auto& ball = Get<engine::Rigidbody>("FootballTable/Ball");
        ball.SetPosition({0.232f, 0.8425f, 0.0f});
        ball.SetVelocity(glm::vec3(0.0f));
        auto& striker = Get<CatchAndShoot>("FootballTable/Rods/Striker");
        ASSERT_TRUE(RunUntil([&] { return striker.ballCatched; }, 1.0f));
        Seconds(seconds);
    }
};

// Worded for the device: a mouse and keys on the desktop, a touch screen on a phone.
TEST_F(CoachTest, DragARodShowsOverTheRodNearestTheBallUntilARodIsDragged) {
    for (const bool touchScreen : {false, true}) {
        SCOPED_TRACE(touchScreen ? "touch" : "mouse");
        ResetClassWideState();
        ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
        auto backend = std::make_unique<engine::HeadlessDeviceBackend>();
        backend->SetTouchScreen(touchScreen);
        scene->System<engine::DeviceServices>().SetBackend(std::move(backend));
        Frame();
        EXPECT_EQ(Prompt(), "") << "nothing on the start screen";
        ASSERT_NO_FATAL_FAILURE(Begin());
        Frame();
        EXPECT_EQ(Prompt(), touchScreen ? Coaching().dragTouch : Coaching().dragMouse);
        // The hand stands under the blue rod nearest the ball, pointing up at it.
        const glm::vec3 ball = Object("FootballTable/Ball").GetTransform().Position();
        std::string nearest;
        float distance = 10.0f;
        for (const char* rod : {"Goalkeeper", "Defense", "Midfield", "Striker"}) {
            const float d = std::abs(
                Object("FootballTable/Rods/" + std::string(rod)).GetTransform().Position().x -
                ball.x);
            if (d < distance) {
                nearest = rod;
                distance = d;
            }
        }
        const glm::vec2 hand = Hand().GetComponent<engine::RectTransform>()->Position();
        const glm::vec2 rod = RodTop(nearest, ball.z);
        EXPECT_NEAR(hand.x, rod.x, 2.0f) << nearest;
        // From below, pointing up, or from above, pointing down, away from the hint at
        // the bottom.
        const bool fromBelow = rod.y > 0.5f * screenSize.y;
        EXPECT_EQ(Hand().GetText(), fromBelow ? "\u261D" : "\u261F");
        EXPECT_GT((fromBelow ? -1.0f : 1.0f) * (hand.y - rod.y), 30.0f);
        EXPECT_LT(std::abs(hand.y - rod.y), 120.0f);
        Drag("Defense", 60.0f);
        EXPECT_EQ(Prompt(), "");
        EXPECT_EQ(Hand().GetText(), "");
        EXPECT_TRUE(Coach::rodDragged);
    }
}

TEST_F(CoachTest, ATouchWithoutADragKeepsThePrompt) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    fingers.FingerDown(0, RodTop("Defense", 0.0f));
    Frames(10);
    fingers.FingerUp(0);
    Frame();
    EXPECT_EQ(Prompt(), Coaching().dragMouse);
}

// Holding the ball without shooting brings the shot hint; the first shot ends it for the
// run.
TEST_F(CoachTest, SwipeToShootShowsWhileABlueRodHoldsTheBallUntilTheFirstShot) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    Drag("Defense", 40.0f);
    ASSERT_NO_FATAL_FAILURE(HoldAtStriker(Coaching().holdDelay - 0.5f));
    EXPECT_EQ(Prompt(), "") << "not yet";
    Seconds(0.6f);
    EXPECT_EQ(Prompt(), Coaching().shootMouse);
    auto& striker = Get<CatchAndShoot>("FootballTable/Rods/Striker");
    for (engine::MeshCollider* plane : Manager().scoreUpPlaneColliders) {
        plane->SetEnabled(false); // the shot may not end in a goal here
    }
    striker.Shoot({0.05f, 0.0f, 0.03f}, false);
    Frames(2);
    EXPECT_EQ(Prompt(), "");
    EXPECT_TRUE(Coach::shotMade);
    ASSERT_NO_FATAL_FAILURE(HoldAtStriker(Coaching().holdDelay + 1.0f));
    EXPECT_EQ(Prompt(), "") << "never again";
}

// The pause hint comes once, after the first goal, and goes by itself; no prompt comes
// in a later match of the run.
TEST_F(CoachTest, ThePauseHintShowsOnceAfterTheFirstGoalAndNoPromptAfterTheFirstMatch) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    std::vector<std::string> shown;
    const auto watch = [&] {
        if (shown.empty() || shown.back() != Prompt()) {
            shown.push_back(Prompt());
        }
        return false;
    };
    ASSERT_NO_FATAL_FAILURE(ShootIntoTheRedGoal());
    ASSERT_TRUE(RunUntil([&] { return Manager().scorePlayer == 1; }, 1.0f));
    RunUntil(watch, Coaching().pauseDelay + Coaching().pauseShowTime + 0.2f);
    // Nobody dragged a rod yet: that hint stood until the pause hint took its place.
    EXPECT_EQ(shown, (std::vector<std::string>{Coaching().dragMouse, Coaching().pauseMouse, ""}));
    ASSERT_TRUE(Coach::pauseShown);
    ASSERT_NO_FATAL_FAILURE(WinTheMatch());
    Frame();
    EXPECT_EQ(Prompt(), "");
    EXPECT_TRUE(Coach::firstMatchOver);
    Click({300, 700});                                                       // the result accepted
    Click(Get<engine::RectTransform>("FootballTable/UI/Level0").Position()); // the first level
    ASSERT_TRUE(RunUntil([&] { return BallIdle(); }, 5.0f));
    ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    Seconds(2.0f);
    EXPECT_EQ(Prompt(), "") << "the drag hint belonged to the first match";
}

} // namespace
} // namespace game::testing
