#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/device_services.h"
#include "engine/core/headless_device_backend.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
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
        const glm::vec2 centre = Get<engine::RectTransform>(button).Position();
        fingers.FingerDown(0, centre);
        Frame();
        fingers.FingerUp(0);
        Frame();
    }
    engine::HeadlessDeviceBackend& Device() {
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
    EXPECT_EQ(start.startPosition, startHome);

    Tap("UI/StartButton");
    EXPECT_EQ(start.order, "flyAway");
    Seconds(3.0f);
    EXPECT_EQ(start.order, "stop");
    EXPECT_GT(Get<engine::RectTransform>("UI/StartButton").Position().y, 1080.0f + 1000.0f)
        << "turned by 90 degrees, it leaves through the top";

    Tap("UI/LevelButton");
    EXPECT_EQ(level.order, "swellAndFadeOut");
    Seconds(3.0f);
    EXPECT_EQ(level.order, "stop");
    EXPECT_FALSE(Get<engine::Button>("UI/LevelButton").Interactable());

    acceleration = {0.0f, 3.0f, 0.0f};
    Frame();
    acceleration = {0.0f, 0.0f, -1.0f};
    EXPECT_EQ(Object("UI/StartButton").GetTransform().LocalPosition(), startHome);
    EXPECT_EQ(Object("UI/LevelButton").GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(Get<engine::Button>("UI/LevelButton").Interactable());
    EXPECT_TRUE(Get<engine::Button>("UI/Ball Picture").Interactable());
    EXPECT_TRUE(Get<RollerUiBall>("UI/Ball Picture").roll);

    Tap("UI/StartButton");
    EXPECT_EQ(start.order, "flyAway") << "the next tap starts a new animation";
}

TEST_F(MenuSceneTest, ThePrivacyAndLightButtonsReachTheBrowserAndTheLight) {
    Tap("UI/PrivacyButton");
    EXPECT_EQ(Device().OpenedUrls(), std::vector<std::string>{"https://example.org/privacy"});
    Tap("UI/LightButton");
    EXPECT_FALSE(Get<engine::Light>("Spot Light").Enabled());
    Tap("UI/LightButton");
    EXPECT_TRUE(Get<engine::Light>("Spot Light").Enabled());
}

} // namespace
} // namespace game::testing
