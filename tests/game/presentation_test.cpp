/*
 * Checks the result texts, the overlay fader and the text animation frame by frame, each on a
 * small scene built in code. A fixture creates one object with the component under test and sets
 * its speeds and limits; a test then makes a request, advances the scene in fixed steps and
 * compares sizes, alphas or state. The win and lose texts share one typed fixture, so both must
 * behave alike. Expected values depend on how many frames ran before, so an added or removed step
 * shifts those after it.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/presentation/lose_text.h"
#include "game/presentation/new_image_fader.h"
#include "game/presentation/text_animation.h"
#include "game/presentation/win_text.h"

namespace game {
namespace {

// At speeds of 80, 2 and 1 per second a frame changes a value by 10, 0.25 and 0.125, all exact
// too, so the size lists can be compared without a tolerance.
constexpr float kStep = 0.125f; // exact in binary

// A result text growing at 80 units per second, pulsing between 20 and 30.
template <class T> class ResultTextTest : public ::testing::Test {
protected:
    ResultTextTest() {
        animation.text = &label;
        animation.appearSpeed = 80.0f;
        animation.minTextSize = 20.0f;
        animation.maxTextSize = 30.0f;
        // A size other than 0, so that the 0 expected after the first tick can only come from
        // start-up hiding the label.
        label.SetFontSize(50.0f);
        scene.Tick(kStep); // start-up: hidden
    }
    // The font sizes of the next frames.
    std::vector<float> Sizes(int frames) {
        std::vector<float> sizes;
        for (int i = 0; i < frames; ++i) {
            scene.Tick(kStep);
            sizes.push_back(label.FontSize());
        }
        return sizes;
    }
    // The two classes name their methods differently. With if constexpr the branch not taken is
    // discarded for that type, so a call to a method it lacks still compiles; a plain if would
    // not.
    void Start() {
        if constexpr (std::is_same_v<T, WIN_Text>) {
            animation.StartWinAnimation();
        } else {
            animation.StartAnimation();
        }
    }
    void End() {
        if constexpr (std::is_same_v<T, WIN_Text>) {
            animation.EndWinAnimation();
        } else {
            animation.EndAnimation();
        }
    }

    // The references below are initialised from the scene in declaration order, so it must stay
    // the first member.
    engine::Scene scene;
    engine::SceneObject& object = scene.CreateObject("Result");
    engine::Text& label = object.AddComponent<engine::Text>();
    T& animation = object.AddComponent<T>();
};

using ResultTexts = ::testing::Types<WIN_Text, LOSE_Text>;
TYPED_TEST_SUITE(ResultTextTest, ResultTexts);

TYPED_TEST(ResultTextTest, GrowsPulsesAndShrinksAway) {
    // The fixture is a template base here, so its members are found only through this->.
    EXPECT_EQ(this->label.FontSize(), 0.0f);
    this->Start();
    // +10 a frame: 10, 20, 30, then past 30 it turns and shrinks in the same frame.
    EXPECT_EQ(this->Sizes(4), (std::vector<float>{10, 20, 30, 30}));
    // 40 > 30 turned it to pulsing (shrink): 30 -> 20 -> 10 (< 20: swell) -> 20 -> 30 -> 40
    // (> 30: shrink in the same frame) -> 30.
    EXPECT_EQ(this->Sizes(5), (std::vector<float>{20, 10, 20, 30, 30}));
    // The pulse stood at 30. The text leaves by the same 10 a frame and then rests at 0 instead of
    // going negative.
    this->End();
    EXPECT_EQ(this->Sizes(5), (std::vector<float>{20, 10, 0, 0, 0}));
}

// An end request on a text that never started must leave no disappearing state behind.
TYPED_TEST(ResultTextTest, AnEndWithoutAStartKeepsTheTextHidden) {
    this->End();
    EXPECT_EQ(this->Sizes(1), (std::vector<float>{0}));
    EXPECT_FALSE(this->animation.textDisappear);
}

TYPED_TEST(ResultTextTest, ATextAlreadyAboveItsMaximumPulsesAtOnce) {
    this->label.SetFontSize(45.0f);
    this->Start();
    // The first frame grows 45 to 55, finds it above 30 and takes the 10 back at once, giving 45;
    // the next one shrinks to 35.
    EXPECT_EQ(this->Sizes(2), (std::vector<float>{45, 35}));
}

// An overlay fading in at 2 alpha per second up to 0.6 and out at 1.
class FaderTest : public ::testing::Test {
protected:
    FaderTest() {
        image.SetColor({0.2f, 0.3f, 0.4f, 1.0f});
        fader.fadeInTime = 2.0f;
        fader.fadeOutTime = 1.0f;
        fader.grayAlphaValue = 0.6f;
        // Start-up runs with no order given, so this tick leaves the image's own colour in place,
        // as the first test checks.
        scene.Tick(kStep);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Tick(kStep);
        }
    }

    engine::Scene scene;
    engine::SceneObject& object = scene.CreateObject("Dark Image");
    engine::Image& image = object.AddComponent<engine::Image>();
    newImageFader& fader = object.AddComponent<newImageFader>();
};

TEST_F(FaderTest, AFadeOutDuringAFadeInReversesFromTheCurrentAlpha) {
    EXPECT_EQ(image.GetColor(), engine::Color(0.2f, 0.3f, 0.4f, 1.0f))
        << "the scene's colour until the first step";
    EXPECT_FALSE(newImageFader::FadeIn());
    Frames(2);
    // Two steps of 0.25 give 0.5. Fading also replaces the image's red, green and blue with black.
    EXPECT_EQ(image.GetColor(), engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    newImageFader::FadeOut();
    Frames(1);
    // The fade out goes on from 0.5, not from 0.6 or 1: 0.5 - 0.125 = 0.375, and three more steps
    // reach 0.
    EXPECT_FLOAT_EQ(fader.AlphaValue(), 0.375f);
    Frames(3);
    EXPECT_FLOAT_EQ(fader.AlphaValue(), 0.0f);
    // Reaching the end value and clearing the order take separate frames, so the order is still
    // set here and gone one frame later.
    EXPECT_EQ(fader.order, "FadeOut");
    Frames(1);
    EXPECT_EQ(fader.order, "");
}

TEST_F(FaderTest, AFadeInStopsJustPastItsGrayAlphaAndClearsTheOrder) {
    newImageFader::FadeIn();
    Frames(3);
    // The alpha runs 0.25, 0.5, 0.75. At 0.5 it is still below 0.6, so one more whole step is
    // added, and the result is not clamped back.
    EXPECT_FLOAT_EQ(fader.AlphaValue(), 0.75f) << "the last step overshoots";
    EXPECT_EQ(fader.order, "FadeIn");
    Frames(1);
    EXPECT_EQ(fader.order, "");
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.75f);
}

TEST_F(FaderTest, TheFullDarkOperationsReachOnlyTheirOwnOverlay) {
    engine::LogCapture log;
    // The fixture's object is named "Dark Image", not the name this call looks for, so its fader
    // gets no order and the miss is logged.
    newImageFader::FadeInFullDark();
    EXPECT_EQ(fader.order, "");
    EXPECT_TRUE(log.Contains(
        "No active Object named 'Dark Image for Start Level' with a newImageFader found"));
}

// A label at size 40 that bounces between 40 and 60 at 80 units per second.
class TextAnimationTest : public ::testing::Test {
protected:
    TextAnimationTest() {
        label.SetFontSize(40.0f);
        animation.minTextSize = 40.0f;
        animation.maxTextSize = 60.0f;
        animation.flashSpeed = 80.0f;
    }
    std::vector<float> Alphas(int frames) {
        std::vector<float> alphas;
        for (int i = 0; i < frames; ++i) {
            scene.Tick(kStep);
            alphas.push_back(label.GetColor().a);
        }
        return alphas;
    }

    engine::Scene scene;
    engine::SceneObject& object = scene.CreateObject("Label");
    engine::Text& label = object.AddComponent<engine::Text>();
    TextAnimation& animation = object.AddComponent<TextAnimation>();
};

TEST_F(TextAnimationTest, BlinksBrightThenDarkAndRestartsAfterBoth) {
    struct Case {
        float bright, dark;
        std::vector<float> alphas;
    };
    const Case cases[] = {
        {0.25f, 0.25f, {1, 1, 0, 0, 0, 1, 0, 0}}, // the frame past both keeps the colour
        {0.0f, 0.25f, {0, 0, 0, 0, 0, 0, 0, 0}},
        {0.25f, 0.0f, {1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // Half alpha is neither bright nor dark, so every expected 0 or 1 must have been written
        // by the blink and not left over.
        label.SetColor({1, 1, 1, 0.5f});
        animation.brightTime = c.bright;
        animation.darkTime = c.dark;
        animation.ChangeAnimationState("Flash");
        EXPECT_EQ(Alphas(8), c.alphas) << c.bright << " " << c.dark;
        scene.Tick(0.001f); // lets the next case start its blink from a fresh counter
        animation.ChangeAnimationState("Bounce");
        animation.ChangeAnimationState("Flash");
    }
}

TEST_F(TextAnimationTest, BouncesOnceThenBlinksAndIgnoresASecondRequest) {
    // Capturing starts before the request so that the routine's messages can be counted below.
    engine::LogCapture log;
    scene.Tick(kStep); // start-up: blinking
    animation.ChangeAnimationState("Bounce Once");
    std::vector<float> sizes;
    for (int i = 0; i < 10; ++i) {
        scene.Tick(kStep);
        sizes.push_back(label.FontSize());
        if (i == 1) {
            animation.ChangeAnimationState("Bounce Once"); // back to 40, no second bounce
        }
    }
    // The first step runs in the frame that starts it; 70 passes 60 and shrinks at once;
    // 30 falls below 40 and ends the bounce.
    EXPECT_EQ(sizes, (std::vector<float>{50, 60, 50, 60, 60, 50, 40, 30, 30, 30}));
    // One start and one break for two requests: the second only reset the size while the first
    // routine kept running. Afterwards the label is back to blinking with no sequence alive.
    EXPECT_EQ(log.Count("routine started"), 1);
    EXPECT_EQ(log.Count("break"), 1);
    EXPECT_EQ(animation.textAnimState, TextAnimation::TextAnimState::FLASHING);
    EXPECT_EQ(animation.LiveSequenceCount(), 0);
}

} // namespace
} // namespace game
