/*
 * Drives a start menu in a small hand-built scene and checks its button animations, the shake that
 * resets it and its turning ball picture. A test sets speeds and gives an order through a button's
 * script, then calls Frame, which hands the scene one input and ticks it once, so results appear
 * only after a frame. The buttons share the menu's blockNewAction flag: it is up while one of them
 * is animating, and a shake is ignored until it drops. Expected numbers follow from the fixed
 * frame length and the screen size passed to Frame.
 */
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/rotation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/camera_movement.h"
#include "game/menu/button_script.h"
#include "game/menu/menu_script.h"
#include "game/menu/roller_ui_ball.h"
#include "game/presentation/new_image_fader.h"

namespace game {
namespace {

// Eight steps add up to exactly 1 s with no rounding, which the opaque-time test needs to tell its
// seventh frame from its eighth.
constexpr float kStep = 0.125f; // exact in binary

// A canvas holding a MenuScript over a panel with two animated buttons, a ball picture
// and the background overlay; the camera sits outside the canvas.
class MainMenuTest : public ::testing::Test {
protected:
    // Plain pointers to an object and components that live in the scene; they own nothing and are
    // good only as long as the scene is.
    struct MenuButton {
        engine::SceneObject* object;
        engine::RectTransform* rect;
        engine::Button* button;
        ButtonScript* script;
    };

    // The members below are already built when this body runs. The links and positions must be set
    // before the closing Frame, because start-up is when a button script records its
    // startPosition.
    MainMenuTest() {
        menu.button = {first.button, second.button};
        menu.buttonBall = &ballButton;
        menu._newimageFader = &fader;
        menu.camMovement = &camera;
        menu.rollerUiBall = &roller;
        // The panel's offset keeps a button's local position different from its position outside
        // the panel, so a script that saved the wrong one would be caught.
        panel.GetTransform().SetLocalPosition({100.0f, 50.0f, 0.0f});
        first.object->GetTransform().SetLocalPosition({200.0f, 300.0f, 0.0f});
        second.object->GetTransform().SetLocalPosition({700.0f, 400.0f, 0.0f});
        // Switched off here so that the shake test can see the menu switch it on.
        ballButton.SetInteractable(false);
        Frame(); // start-up
    }

    MenuButton AddButton(const char* name) {
        engine::SceneObject& object = scene.CreateObject(name, &panel);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSize({200.0f, 80.0f});
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        auto& script = object.AddComponent<ButtonScript>();
        return {&object, &rect, &button, &script};
    }

    // The defaults describe a device lying still: the acceleration has squared length 1, well
    // under the shake threshold of 5. The input has to be set before the tick, or the scripts
    // would run on the previous frame's values.
    void Frame(float deltaTime = kStep, glm::vec3 acceleration = {0.0f, 0.0f, -1.0f},
               glm::vec2 screen = {1920.0f, 1080.0f}) {
        engine::InputFrame input;
        input.acceleration = acceleration;
        input.screenSize = screen;
        scene.SetInput(input);
        scene.Tick(deltaTime);
    }
    // The squared length is what counts: 2.3 × 2.3 = 5.29, just over 5, although the plain length
    // 2.3 is below it.
    void Shake(glm::vec3 acceleration = {2.3f, 0.0f, 0.0f}) { Frame(kStep, acceleration); }

    // Members are initialised in the order they are declared and destroyed in reverse. The scene
    // comes first because the references below are made from it and point into it.
    engine::Scene scene;
    engine::LogCapture log;
    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    MenuScript& menu = canvasObject.AddComponent<MenuScript>();
    engine::SceneObject& panel = scene.CreateObject("Panel", &canvasObject);
    // AddButton uses both the scene and the panel, so the buttons have to stay declared after
    // them.
    MenuButton first = AddButton("First");
    MenuButton second = AddButton("Second");
    engine::SceneObject& overlay = scene.CreateObject("Dark Image", &canvasObject);
    engine::Image& overlayImage = overlay.AddComponent<engine::Image>();
    newImageFader& fader = overlay.AddComponent<newImageFader>();
    engine::SceneObject& ball = scene.CreateObject("Ball Picture", &canvasObject);
    engine::Button& ballButton = ball.AddComponent<engine::Button>();
    RollerUiBall& roller = ball.AddComponent<RollerUiBall>();
    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    CameraMovement& camera = cameraObject.AddComponent<CameraMovement>();
};

TEST_F(MainMenuTest, AFlyingButtonMovesUpAndRightInPixelsThatShrinkWithTheScreen) {
    first.script->slideSpeed = 0.01f;
    first.script->FlyAway();
    const glm::vec2 start = first.rect->Position();
    Frame();
    // 0.125 s × 1 000 000 × 0.01 = 1250, over W and H.
    EXPECT_NEAR(first.rect->Position().x - start.x, 1250.0f / 1920.0f, 1e-3f);
    EXPECT_NEAR(first.rect->Position().y - start.y, 1250.0f / 1080.0f, 1e-3f);
    EXPECT_TRUE(menu.blockNewAction);

    const glm::vec2 before = first.rect->Position();
    // Half the screen doubles the step: about 1.30 pixels across and 2.31 up, against 0.65 and
    // 1.16 before.
    Frame(kStep, {0.0f, 0.0f, -1.0f}, {960.0f, 540.0f});
    EXPECT_NEAR(first.rect->Position().x - before.x, 1250.0f / 960.0f, 1e-3f)
        << "W is read afresh each frame";
    EXPECT_NEAR(first.rect->Position().y - before.y, 1250.0f / 540.0f, 1e-3f);
}

TEST_F(MainMenuTest, AFlyingButtonMovesAlongItsOwnTurnedAxes) {
    // A quarter turn maps the step (0.65, 1.16) to about (-1.16, 0.65). The scale of 3 would
    // triple it if the step went through the full transform, so the expected value applies the
    // rotation alone.
    first.object->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    first.object->GetTransform().SetLocalScale(glm::vec3(3.0f));
    first.script->slideSpeed = 0.01f;
    first.script->FlyAway();
    const glm::vec2 start = first.rect->Position();
    Frame();
    const glm::vec2 moved = first.rect->Position() - start;
    const glm::vec2 expected = glm::vec2(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)) *
                                         glm::vec3(1250.0f / 1920.0f, 1250.0f / 1080.0f, 0.0f));
    EXPECT_NEAR(moved.x, expected.x, 1e-3f) << "turned with the button, not scaled";
    EXPECT_NEAR(moved.y, expected.y, 1e-3f);
}

TEST_F(MainMenuTest, TheFlyAwayEndsOnXAloneOrOnYAlone) {
    struct Case {
        glm::vec2 start;
        const char* what;
    };
    // One frame carries x from 2919.95 to about 2920.02, past 1920 + 1000, or y from 2079.9 to
    // about 2080.02, past 1080 + 1000. The other coordinate stays near 100, so a rule asking for
    // both edges would fail.
    for (const Case& c : {Case{{2919.95f, 100.0f}, "x beyond W + 1000"},
                          Case{{100.0f, 2079.9f}, "y beyond H + 1000"}}) {
        first.rect->SetPosition(c.start);
        first.script->slideSpeed = 0.001f; // 125 / 1920 and 125 / 1080 pixels a frame
        first.script->FlyAway();
        Frame();
        EXPECT_EQ(first.script->order, "stop") << c.what;
        EXPECT_FALSE(menu.blockNewAction) << c.what;
        const glm::vec2 stopped = first.rect->Position();
        Frame();
        EXPECT_EQ(first.rect->Position(), stopped) << c.what << ": a stopped button stays";
    }
    // With the speed left over from the loop, one frame reaches only about (2919.07, 2079.12),
    // short of both limits.
    first.rect->SetPosition({2919.0f, 2079.0f});
    first.script->FlyAway();
    Frame();
    EXPECT_EQ(first.script->order, "flyAway") << "neither edge passed yet";
}

TEST_F(MainMenuTest, ASwellRunsForTheMinimumOpaqueTimeBeforeItMayEnd) {
    // Already at the centre and at its largest: only the opaque time holds it.
    first.rect->SetPosition({960.0f, 540.0f});
    first.script->maxScale = 1.0f;
    first.script->swellSpeed = 0.5f;
    first.script->goToCenterSpeed = 1.0f;
    first.script->minimumOpaqueTime = 1.0f;
    first.script->SwellAndFadeOut();
    // Seven frames make 0.875 s, still short of the 1 s minimum.
    for (int i = 0; i < 7; ++i) {
        Frame();
    }
    EXPECT_EQ(first.script->order, "swellAndFadeOut");
    EXPECT_TRUE(menu.blockNewAction);
    // Growth compounds by 1 + 0.5 × 0.125 = 1.0625 a frame, to about 1.53 here. maxScale is thus
    // no cap on the size; it is a mark the button has to reach.
    EXPECT_NEAR(first.object->GetTransform().LocalScale().x, std::pow(1.0625f, 7.0f), 1e-4f);
    EXPECT_TRUE(first.button->Interactable());
    EXPECT_FALSE(log.Contains("interaction possible"));
    Frame(); // 1 s
    EXPECT_EQ(first.script->order, "stop");
    EXPECT_FALSE(menu.blockNewAction);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"interaction possible"});
    EXPECT_TRUE(first.button->Interactable()) << "ended without fading";
}

TEST_F(MainMenuTest, ALargeButtonFarFromTheCentreGrowsDriftsAndFadesUntilItIsClose) {
    first.rect->SetPosition({100.0f, 540.0f});
    first.script->maxScale = 1.0f;
    first.script->swellSpeed = 0.5f;
    first.script->goToCenterSpeed = 2.0f;
    first.script->fadeOutTime = 0.7f;
    first.script->SwellAndFadeOut();
    Frame();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"First fading"});
    EXPECT_FALSE(first.button->Interactable());
    EXPECT_FLOAT_EQ(first.button->Colors().fadeDuration, 0.7f);
    EXPECT_GT(first.rect->Position().x, 100.0f);
    int frames = 1;
    // The limit of 200 turns a button that never arrives into a failed check below instead of an
    // endless loop.
    while (first.script->order == "swellAndFadeOut" && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(first.script->order, "stop");
    EXPECT_LE(std::abs(first.rect->Position().x - 960.0f), 15.0f);
    EXPECT_GT(first.object->GetTransform().LocalScale().x, 1.0f);
    // The count starts at 1 for the frame run before the loop. The last frame ends the swell and
    // logs "interaction possible" in place of a fade, hence one less.
    EXPECT_EQ(log.Count("First fading"), frames - 1) << "every frame until the end fades";
    EXPECT_EQ(log.Count("interaction possible"), 1);
    EXPECT_FALSE(menu.blockNewAction);
}

TEST_F(MainMenuTest, ASwellThatReachesTheCentreLineBeforeItsMaximumFadesAndKeepsGrowing) {
    // Only x is on the centre here; y is 340 pixels away, yet the fade starts. The scale of 1.0625
    // is far below 10, so the order must go on.
    first.rect->SetPosition({960.0f, 200.0f});
    first.script->maxScale = 10.0f;
    first.script->swellSpeed = 0.5f;
    first.script->goToCenterSpeed = 1.0f;
    first.script->SwellAndFadeOut();
    Frame();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"First fading"});
    EXPECT_FALSE(first.button->Interactable());
    EXPECT_FLOAT_EQ(first.object->GetTransform().LocalScale().x, 1.0625f);
    EXPECT_EQ(first.script->order, "swellAndFadeOut");
}

TEST_F(MainMenuTest, OtherOrdersLeaveTheButtonAlone) {
    // Orders match by exact spelling: the working one is "flyAway", so "FlyAway" does nothing. At
    // slideSpeed 1 a match would show plainly, as a jump of about 65 pixels across.
    for (const char* order : {"", "stop", "FlyAway"}) {
        first.script->order = order;
        first.script->slideSpeed = 1.0f;
        const glm::vec2 start = first.rect->Position();
        Frame();
        EXPECT_EQ(first.rect->Position(), start) << order;
        EXPECT_FALSE(menu.blockNewAction) << order;
    }
}

TEST_F(MainMenuTest, AShakeAboveTheThresholdBringsEveryButtonBack) {
    EXPECT_EQ(first.script->startPosition, glm::vec3(200.0f, 300.0f, 0.0f))
        << "the start position is the local one";
    first.script->slideSpeed = 1.0f;
    first.script->FlyAway();
    // Starting far from the centre at full size makes this button fade, which leaves it not
    // interactable. Without that, finding it interactable after the shake would prove nothing.
    second.rect->SetPosition({100.0f, 540.0f});
    second.script->maxScale = 1.0f;
    second.script->swellSpeed = 1.0f;
    second.script->goToCenterSpeed = 4.0f;
    second.script->SwellAndFadeOut();
    // Both animations have to finish first, since a running one blocks the shake.
    for (int i = 0; i < 100 && (first.script->order != "stop" || second.script->order != "stop");
         ++i) {
        Frame();
    }
    ASSERT_EQ(first.script->order, "stop");
    ASSERT_EQ(second.script->order, "stop");
    ASSERT_FALSE(second.button->Interactable());

    Frame(kStep, {0.0f, 0.0f, -1.0f}); // a device at rest
    // 1 + 4 = 5 equals the threshold, and the reset needs more than that.
    Frame(kStep, {1.0f, 2.0f, 0.0f});  // exactly at the threshold 5
    EXPECT_NE(first.object->GetTransform().LocalPosition(), first.script->startPosition);
    EXPECT_EQ(fader.order, "");
    EXPECT_FALSE(ballButton.Interactable());

    menu.fadeInTime = 0.3f;
    Shake();
    for (const MenuButton* b : {&first, &second}) {
        EXPECT_EQ(b->object->GetTransform().LocalScale(), glm::vec3(1.0f));
        EXPECT_EQ(b->object->GetTransform().LocalPosition(), b->script->startPosition);
        EXPECT_TRUE(b->button->Interactable());
        EXPECT_FLOAT_EQ(b->button->Colors().fadeDuration, 0.3f);
        EXPECT_EQ(b->script->order, "stop") << "nothing resets the order";
    }
    // Compared with the literal position as well, because the check in the loop would also pass if
    // the script had saved a wrong start.
    EXPECT_EQ(second.object->GetTransform().LocalPosition(), glm::vec3(700.0f, 400.0f, 0.0f));
    EXPECT_EQ(fader.order, "FadeIn");
    EXPECT_TRUE(ballButton.Interactable());
    EXPECT_TRUE(roller.roll);
    EXPECT_EQ(camera.currentCameraView, CameraMovement::CameraView::TOP);
}

TEST_F(MainMenuTest, AShakeDuringAButtonAnimationDoesNothing) {
    first.script->slideSpeed = 0.01f;
    first.script->FlyAway();
    // This button is not animating; its scale of 2 would drop to 1 if the shake got through, so it
    // shows that one flying button blocks the reset for its neighbour too.
    second.object->GetTransform().SetLocalScale(glm::vec3(2.0f));
    Frame();
    Shake({3.0f, 3.0f, 3.0f});
    EXPECT_EQ(first.script->order, "flyAway");
    EXPECT_NE(first.object->GetTransform().LocalPosition(), first.script->startPosition);
    EXPECT_EQ(second.object->GetTransform().LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(fader.order, "");
    EXPECT_FALSE(roller.roll);
    EXPECT_EQ(camera.currentCameraView, CameraMovement::CameraView::STARTPOSITION);
}

TEST_F(MainMenuTest, TheBallPictureTurnsByItsVectorAboutItsOwnAxesEachFrameWhileRolling) {
    roller.rollVector3 = {0.0f, 0.0f, 10.0f};
    // The tilt separates the ball's own z axis from the world's, so turning about the wrong one
    // gives a different result.
    ball.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    const glm::quat tilted = ball.GetTransform().Rotation();
    Frame();
    EXPECT_EQ(ball.GetTransform().Rotation(), tilted);
    roller.StartRotation();
    Frame(0.01f);
    Frame(0.5f);
    // 10 degrees per frame, whatever the frame's length, about the ball's own z.
    const glm::quat expected = tilted * glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(ball.GetTransform().Rotation(), expected)), 1.0f, 1e-6f);
    roller.StopRotation();
    Frame();
    EXPECT_NEAR(std::abs(glm::dot(ball.GetTransform().Rotation(), expected)), 1.0f, 1e-6f);
}

} // namespace
} // namespace game
