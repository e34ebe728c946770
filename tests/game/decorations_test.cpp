/*
 * Exercises small menu and scenery components one at a time, each added by hand to an object in an
 * empty scene. The fixture owns that scene and a log capture. A test creates objects, sets
 * component fields, then either ticks the scene in fixed steps or calls the component directly,
 * and reads back transforms, materials, active flags, device records or logged texts. Fields that
 * a component reads at its start have to be set before the first tick.
 */
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/device_services.h"
#include "engine/core/headless_device_backend.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/rotation.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "game/menu/arrow_material_animation.h"
#include "game/menu/button_shake_occasionally.h"
#include "game/menu/deactivate_on_start.h"
#include "game/menu/exibition_settings.h"
#include "game/menu/misc_script.h"
#include "game/menu/url_opener.h"

namespace game {
namespace {

// Eight steps make exactly one second, so summed frame times carry no rounding and a test can name
// the exact frame at which something happens.
constexpr float kStep = 0.125f; // exact in binary

class DecorationsTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Tick(kStep);
        }
    }
    // The cast to a reference throws std::bad_cast if the scene runs on another backend, so a
    // wrong setup ends the test at once.
    engine::HeadlessDeviceBackend& Device() {
        return dynamic_cast<engine::HeadlessDeviceBackend&>(
            scene.System<engine::DeviceServices>().Backend());
    }

    engine::Scene scene;
    // Declared after the scene, so it is built after it and destroyed before it.
    engine::LogCapture log;
};

// The angle about z, degrees in 0..360.
float ZAngle(const engine::SceneObject& object) {
    return engine::RotationToEuler(object.GetTransform().Rotation()).z;
}

TEST_F(DecorationsTest, WithDefaultsAButtonTurnsForTwoSecondsEveryFifteenThenSnapsBack) {
    engine::SceneObject& start = scene.CreateObject("StartButton");
    start.GetTransform().SetEulerAngles({10.0f, 20.0f, 30.0f});
    auto& spin = start.AddComponent<ButtonShakeOccasionally>();
    spin.rotation = {0.0f, 0.0f, 40.0f};
    // The object starts at (10, 20, 30), yet frame 1 is expected to be at rest. The component
    // therefore has to replace the starting rotation with 90 degrees about z by the end of the
    // first tick.
    const glm::quat rest = engine::EulerToRotation({0.0f, 0.0f, 90.0f});

    // 120 frames of 0.125 s bring the counter to 15; the next frame starts the spin,
    // which turns in 16 steps (2 s) and snaps back on the 17th.
    std::vector<int> turning;
    // The time between spins runs from start to start: the first spin begins in frame 121 and the
    // second 121 frames later, in 242. The second turns through frame 257 and snaps back in 258,
    // so stopping at 259 also shows one frame of rest after it.
    for (int frame = 1; frame <= 2 * 121 + 17; ++frame) {
        scene.Tick(kStep);
        // For unit quaternions the absolute dot product is the cosine of half the angle between
        // them, and the absolute value makes q and -q count as the same rotation. One step of 5
        // degrees gives about 0.99905, well below the threshold.
        if (glm::abs(glm::dot(start.GetTransform().Rotation(), rest)) < 1.0f - 1e-6f) {
            turning.push_back(frame);
        }
        // Frame 136 is the sixteenth and last turning step: 16 × 0.125 s × 40 degrees/s = 80
        // degrees past the rest angle.
        if (frame == 121 + 15) {
            EXPECT_NEAR(ZAngle(start), 90.0f + 40.0f * 2.0f, 1e-3f) << "2 s at 40 degrees/s";
        }
    }
    std::vector<int> expected;
    for (int first : {121, 242}) {
        for (int frame = first; frame < first + 16; ++frame) {
            expected.push_back(frame);
        }
    }
    EXPECT_EQ(turning, expected);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(DecorationsTest, ATimeBetweenSpinsShorterThanASpinIsRaisedOnTheFirstFrame) {
    auto& spin = scene.CreateObject("StartButton").AddComponent<ButtonShakeOccasionally>();
    spin.timeBetweenShakies = 1.0f;
    spin.timeShaking = 2.0f;
    scene.Tick(kStep);
    // The raised value is the spin time plus 0.001, and the spin time itself stays as set.
    EXPECT_FLOAT_EQ(spin.timeBetweenShakies, 2.001f);
    EXPECT_FLOAT_EQ(spin.timeShaking, 2.0f);
}

TEST_F(DecorationsTest, TheArrowTextureScrollsWithTheGameClock) {
    engine::SceneObject& arrow = scene.CreateObject("Arrow");
    auto& renderer = arrow.AddComponent<engine::Renderer>();
    auto& animation = arrow.AddComponent<ArrowMaterialAnimation>();
    Frames(8);
    EXPECT_FLOAT_EQ(renderer.GetMaterial().TextureOffset().x, 0.5f);
    EXPECT_FLOAT_EQ(renderer.GetMaterial().TextureOffset().y, 0.0f);
    // The offset is the whole elapsed time multiplied by the present speed, not a running sum.
    // Adding up would give 0.5 + 0.5 s × 2 = 1.5 here; the expected 3.0 also shows that the offset
    // is not wrapped into 0..1.
    animation.scrollSpeed = 2.0f;
    Frames(4);
    EXPECT_FLOAT_EQ(renderer.GetMaterial().TextureOffset().x, 3.0f) << "1.5 s × 2";
}

TEST_F(DecorationsTest, AnArrowImageOnTheCanvasScrollsTheSameWay) {
    engine::SceneObject& arrow = scene.CreateObject("Arrow");
    auto& image = arrow.AddComponent<engine::Image>();
    arrow.AddComponent<ArrowMaterialAnimation>().scrollSpeed = 0.25f;
    Frames(8);
    EXPECT_FLOAT_EQ(image.TextureOffset().x, 0.25f);
    EXPECT_FLOAT_EQ(image.TextureOffset().y, 0.0f);
}

TEST_F(DecorationsTest, AnArrowWithNothingToScrollReportsItAndGoesOn) {
    scene.CreateObject("Arrow").AddComponent<ArrowMaterialAnimation>();
    // Two frames but one expected message: the missing target is reported once, not in every
    // frame.
    Frames(2);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Arrow: Renderer or Image not found"});
}

TEST_F(DecorationsTest, TwoLightSwitchesLeaveTheLightOnWhateverItWasBefore) {
    engine::SceneObject& spot = scene.CreateObject("Spot Light");
    auto& light = spot.AddComponent<engine::Light>();
    for (bool enabledBefore : {true, false}) {
        // A new component for each round, because the on/off state is kept in the component and
        // not taken from the light. That is why the first call switches off even a light that was
        // already off.
        auto& misc = scene.CreateObject("Misc").AddComponent<MiscScript>();
        light.SetEnabled(enabledBefore);
        log.Clear();
        misc.LightSwitch();
        EXPECT_FALSE(light.Enabled()) << "the first call switches off";
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Misc found Spot Light",
                                                         "Misc light active and enabled: false"}));
        misc.LightSwitch();
        EXPECT_TRUE(light.Enabled()) << enabledBefore;
        EXPECT_EQ(log.Texts().back(), "Misc light active and enabled: true");
    }
}

TEST_F(DecorationsTest, ALightSwitchWithoutASpotLightChangesNothing) {
    engine::SceneObject& lamp = scene.CreateObject("Lamp");
    // The light is found by its object's name, so one on an object called Lamp must stay
    // untouched.
    auto& light = lamp.AddComponent<engine::Light>();
    auto& misc = scene.CreateObject("Misc").AddComponent<MiscScript>();
    misc.LightSwitch();
    EXPECT_TRUE(light.Enabled());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Spot Light = null");
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
}

TEST_F(DecorationsTest, ExhibitionSettingsKeepTheScreenAwakeAndHideTheMenuButton) {
    engine::SceneObject& menuButton = scene.CreateObject("ToSubmenu");
    scene.CreateObject("Settings").AddComponent<ExibitionSettings>();
    scene.Tick(kStep);
    EXPECT_TRUE(scene.System<engine::DeviceServices>().ScreenKeptAwake());
    // Checked at both ends: the service remembers the request, and the backend has received it.
    EXPECT_TRUE(Device().ScreenAwake());
    EXPECT_FALSE(menuButton.ActiveSelf());
}

TEST_F(DecorationsTest, ExhibitionSettingsSwitchedOffChangeNothing) {
    engine::SceneObject& menuButton = scene.CreateObject("ToSubmenu");
    auto& settings = scene.CreateObject("Settings").AddComponent<ExibitionSettings>();
    // Both switches are on by default, as the test above relies on, and are cleared here before
    // the tick that would act on them.
    settings.neverSleep = false;
    settings.deactivateMenuButtonOnStart = false;
    scene.Tick(kStep);
    EXPECT_FALSE(scene.System<engine::DeviceServices>().ScreenKeptAwake());
    EXPECT_TRUE(menuButton.ActiveSelf());
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(DecorationsTest, ExhibitionSettingsWithoutAMenuButtonWarn) {
    scene.CreateObject("Settings").AddComponent<ExibitionSettings>();
    scene.Tick(kStep);
    EXPECT_TRUE(log.Contains("No Object named 'ToSubmenu' found"));
}

TEST_F(DecorationsTest, AnObjectHidesItselfAtStartOnlyWhenAsked) {
    engine::SceneObject& hidden = scene.CreateObject("Hint");
    hidden.AddComponent<DeactivateOnStart>();
    engine::SceneObject& kept = scene.CreateObject("Kept");
    kept.AddComponent<DeactivateOnStart>().deactivateOnStart = false;
    scene.Tick(kStep);
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_TRUE(kept.ActiveSelf());
}

TEST_F(DecorationsTest, ThePrivacyPolicyOpensOnlyAsAWebAddress) {
    auto& opener = scene.CreateObject("PrivacyPolicy").AddComponent<UrlOpener>();
    opener.URLToPrivacyPolicy = "https://example.org/privacy";
    opener.openPrivacyPolicy();
    opener.URLToPrivacyPolicy = "javascript:alert(1)";
    opener.openPrivacyPolicy();
    opener.URLToPrivacyPolicy = "";
    opener.openPrivacyPolicy();
    EXPECT_EQ(Device().OpenedUrls(), std::vector<std::string>{"https://example.org/privacy"});
    // One line is expected for each of the three calls. The count is asserted first, since the
    // next checks index into the list.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[2].level, engine::LogLevel::Warning);
}

TEST_F(DecorationsTest, ThePrivacyStatementIsTheShippedPageOrElseThePanel) {
    engine::SceneObject& panel = scene.CreateObject("Panel");
    panel.SetActive(false);
    auto& opener = scene.CreateObject("PrivacyPolicy").AddComponent<UrlOpener>();
    opener.URLToPrivacyPolicy = "https://example.org/privacy";
    opener.privacyPage = "privacy.html";
    opener.privacyPanel = &panel;
    opener.openPrivacyPolicy();
    EXPECT_TRUE(panel.ActiveSelf()) << "no pages here: the game shows its own";
    // Hidden again, so that the check after the second call can tell whether that call opened it.
    panel.SetActive(false);
    Device().SetShipsPages(true);
    opener.openPrivacyPolicy();
    EXPECT_FALSE(panel.ActiveSelf());
    // The backend records the page request both times, also the first one that it could not serve
    // and that led to the panel. With a page named, the web address is not used.
    EXPECT_EQ(Device().OpenedPages(), (std::vector<std::string>{"privacy.html", "privacy.html"}));
    EXPECT_TRUE(Device().OpenedUrls().empty());
}

} // namespace
} // namespace game
