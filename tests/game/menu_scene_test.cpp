/*
 * Plays a start screen from a scene file through touches and shakes, and checks its button
 * animations, the device calls and the light. The first fixture runs the scene as it is, while the
 * second gives the canvas a reference resolution and draws it on smaller screens. In both, a
 * button leaves by an animation that ends with the order "stop", and a shake puts it back where
 * its layout had it. Input and screen size are set on the fixture and take effect in the next
 * frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/device_services.h"
#include "engine/core/headless_device_backend.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/menu/button_script.h"
#include "game/menu/roller_ui_ball.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

// A start screen wired in a scene file, played through touches on its buttons.
class MenuSceneTest : public GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Load(kFixtures + "menu_scene.json"));
        Frame();
    }
    void Tap(std::string_view button) {
        // The centre is read once, before the press, because a tapped button may already be moving
        // when the finger lifts. Press and release each get a frame, so the button sees them as
        // two events.
        const glm::vec2 centre = Get<engine::RectTransform>(button).Position();
        fingers.FingerDown(0, centre);
        Frame();
        fingers.FingerUp(0);
        Frame();
    }
    engine::HeadlessDeviceBackend& Device() {
        // The cast is to a reference, so a backend of another type throws std::bad_cast instead of
        // giving null.
        return dynamic_cast<engine::HeadlessDeviceBackend&>(
            scene->System<engine::DeviceServices>().Backend());
    }
};

TEST_F(MenuSceneTest, StartUpHidesWhatItShouldAndKeepsTheScreenAwake) {
    EXPECT_FALSE(Object("UI/Hint").ActiveSelf());
    EXPECT_FALSE(Object("UI/ToSubmenu").ActiveSelf());
    EXPECT_TRUE(Device().ScreenAwake());
    EXPECT_EQ(Get<engine::Button>("UI/LightButton").OnClick().Calls().size(), 2u)
        << "the unlock counts the taps beside the scene's own handler";
}

TEST_F(MenuSceneTest, TappedButtonsLeaveAndAShakeBringsThemBack) {
    ButtonScript& start = Get<ButtonScript>("UI/StartButton");
    ButtonScript& level = Get<ButtonScript>("UI/LevelButton");
    const glm::vec3 startHome = Object("UI/StartButton").GetTransform().LocalPosition();
    // The script has noted the button's place at start-up; the shake below needs it to bring the
    // button back.
    EXPECT_EQ(start.startPosition, startHome);

    Tap("UI/StartButton");
    EXPECT_EQ(start.order, "flyAway");
    // Three seconds are enough for the animation to end by itself, which shows as the order
    // changing to "stop".
    Seconds(3.0f);
    EXPECT_EQ(start.order, "stop");
    EXPECT_GT(Get<engine::RectTransform>("UI/StartButton").Position().y, 1080.0f + 1000.0f)
        << "turned by 90 degrees, it leaves through the top";

    Tap("UI/LevelButton");
    EXPECT_EQ(level.order, "swellAndFadeOut");
    Seconds(3.0f);
    EXPECT_EQ(level.order, "stop");
    EXPECT_FALSE(Get<engine::Button>("UI/LevelButton").Interactable());

    // One frame with a strong pull along y is the shake. The resting value is set afterwards
    // without a further frame, so the checks below read what that single frame did.
    acceleration = {0.0f, 3.0f, 0.0f};
    Frame();
    acceleration = {0.0f, 0.0f, -1.0f};
    EXPECT_EQ(Object("UI/StartButton").GetTransform().LocalPosition(), startHome);
    EXPECT_EQ(Object("UI/LevelButton").GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(Get<engine::Button>("UI/LevelButton").Interactable());
    EXPECT_TRUE(Get<engine::Button>("UI/Ball Picture").Interactable());
    EXPECT_TRUE(Get<RollerUiBall>("UI/Ball Picture").roll);

    // A restored button has to accept taps again: its order goes from "stop" back to "flyAway".
    Tap("UI/StartButton");
    EXPECT_EQ(start.order, "flyAway") << "the next tap starts a new animation";
}

TEST_F(MenuSceneTest, ThePrivacyAndLightButtonsReachTheBrowserAndTheLight) {
    Tap("UI/PrivacyButton");
    EXPECT_EQ(Device().OpenedUrls(), std::vector<std::string>{"https://example.org/privacy"});
    // The light is toggled, so the second tap undoes the first.
    Tap("UI/LightButton");
    EXPECT_FALSE(Get<engine::Light>("Spot Light").Enabled());
    Tap("UI/LightButton");
    EXPECT_TRUE(Get<engine::Light>("Spot Light").Enabled());
}

// The same start screen laid out for 1920x1080 and drawn on smaller screens.
class ScaledMenuSceneTest : public GameTest {
protected:
    void SetUp() override {
        engine::Json file = ReadSceneFile(kFixtures + "menu_scene.json");
        for (engine::Json& object : file["objects"]) {
            if (object["name"] == "UI") {
                // The resolution is written before loading, into the first component of UI, which
                // therefore has to be the canvas.
                object["components"][0]["fields"]["referenceResolution"] = {1920, 1080};
            }
        }
        ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
        FrameAt({960.0f, 540.0f});
    }
    void FrameAt(glm::vec2 screen) {
        screenSize = screen;
        Frame();
    }
};

TEST_F(ScaledMenuSceneTest, AButtonFliesInScreenPixelsAndComesBackToItsLayoutPlaceAfterAResize) {
    engine::SceneObject& button = Object("UI/StartButton");
    const auto& rect = Get<engine::RectTransform>("UI/StartButton");
    ButtonScript& script = Get<ButtonScript>("UI/StartButton");
    // The script's position stays in layout units while the rectangle is in screen pixels: at
    // 960x540 the scale is 0.5, so x 960 is drawn at 480.
    EXPECT_EQ(script.startPosition, glm::vec3(960.0f, 560.0f, 0.0f)) << "layout units";
    EXPECT_NEAR(rect.Position().x, 480.0f, 1e-3f) << "drawn at half size";

    // The animation is started directly instead of by a tap, so the position can be read before
    // the first moving frame.
    script.FlyAway();
    const glm::vec2 before = rect.Position();
    FrameAt({960.0f, 540.0f});
    // 1 000 000 × 1.5 × Δt over the screen's pixels, turned by the button's 90 degrees.
    const float step = 1000000.0f * 1.5f * kFrame;
    EXPECT_NEAR(rect.Position().x - before.x, -step / 540.0f, 1e-2f);
    EXPECT_NEAR(rect.Position().y - before.y, step / 960.0f, 1e-2f);
    // The limit of 600 frames lets an animation that never stops fail at the next check instead of
    // hanging the test.
    for (int i = 0; i < 600 && script.order != "stop"; ++i) {
        FrameAt({960.0f, 540.0f});
    }
    ASSERT_EQ(script.order, "stop");
    EXPECT_GT(rect.Position().y, 540.0f + 1000.0f) << "off the screen's own top";

    // Shake and resize fall into the same frame, so the button must return to its layout place and
    // be drawn at the new scale at once.
    acceleration = {0.0f, 3.0f, 0.0f};
    FrameAt({1280.0f, 720.0f});
    EXPECT_EQ(button.GetTransform().LocalPosition(), script.startPosition);
    const float scale = Get<engine::Canvas>("UI").ScaleFactor();
    EXPECT_NEAR(scale, 1280.0f / 1920.0f, 1e-5f);
    // The scale is now two thirds, so the layout place 960, 560 is drawn at 640 and about 373.3.
    EXPECT_NEAR(rect.Position().x, 960.0f * scale, 1e-2f);
    EXPECT_NEAR(rect.Position().y, 560.0f * scale, 1e-2f);
}

} // namespace
} // namespace game::testing
