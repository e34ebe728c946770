/*
 * Plays short rotation clips on scene objects through an Animator and checks the pose after a
 * counted number of frames. The fixture builds a scene with one turned object, remembers its pose,
 * and adds clips by writing their reflected fields. A test then sets a trigger, ticks the scene in
 * fixed steps and compares the local rotation with the expected angle or with the remembered pose.
 * Warnings and errors land in a log capture that the later tests read back. The order of trigger
 * and tick matters, since a pose moves on with the ticks and not with the trigger call.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/rotation.h"
#include "reflected_fields.h"

namespace engine {
namespace {

using fixtures::SetReflectedField;

// One sixteenth of a second is exact in binary, so frame times add up without rounding. The key
// times 0.125 and 0.375 fall exactly on frames 2 and 6 after a trigger.
constexpr float kFrame = 0.0625f;

class AnimatorTest : public ::testing::Test {
protected:
    // The members are initialised in the order they are declared, so scene must stay above rod,
    // and rod above animator.
    AnimatorTest() : rod(scene.CreateObject("Striker")), animator(rod.AddComponent<Animator>()) {
        // The start pose is deliberately not the identity. A clip that wrote its angles as
        // absolute rotations, instead of on top of the rest pose, would then fail the checks.
        rod.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        rest = rod.GetTransform().LocalRotation();
    }

    // A kick about the rod's own z axis: to the angle at 0.125 s, back at 0.375 s.
    AnimationClip& AddKick(const std::string& trigger, const std::string& target = "",
                           float angle = -60.0f) {
        AnimationClip& clip = rod.AddComponent<AnimationClip>();
        SetReflectedField(clip, "trigger", trigger);
        SetReflectedField(clip, "target", target);
        SetReflectedField(clip, "times", std::vector<float>{0.125f, 0.375f});
        SetReflectedField(clip, "rotations",
                          std::vector<glm::vec3>{{0.0f, 0.0f, angle}, {0.0f, 0.0f, 0.0f}});
        return clip;
    }

    // Six frames cover a whole kick; the tests count their steps against that.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Tick(kFrame);
        }
    }

    // How far the rod is turned about its own z axis from its rest pose, degrees.
    float KickAngle(const Transform& transform) const {
        // Taking the rest pose off from the left leaves the turn in the object's own axes, where
        // the kick is a plain rotation about z.
        const glm::quat turn = glm::inverse(rest) * transform.LocalRotation();
        EXPECT_LT(glm::distance(turn * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 1e-5f)
            << "the kick turns about the rod's own axis only";
        // A turn by a about z takes (0, 1, 0) to (-sin a, cos a, 0), which the arctangent reads
        // back with its sign. For -60 degrees, up is about (0.866, 0.5) and the result is -60.
        const glm::vec3 up = turn * glm::vec3(0, 1, 0);
        return glm::degrees(std::atan2(-up.x, up.y));
    }

    // Declared first, so it is destroyed last and still exists while the scene is torn down.
    LogCapture log;
    Scene scene;
    SceneObject& rod;
    Animator& animator;
    glm::quat rest;
};

TEST_F(AnimatorTest, TriggerPlaysTheClipAndReturnsToTheRestPose) {
    // A second clip with the opposite angle shows that the trigger name picks the clip: playing
    // this one would give positive angles.
    AddKick("shootLeft", "", 60.0f);
    AddKick("shootRight");
    Frames(1);
    animator.SetTrigger("shootRight");

    // The pose runs linearly from rest to -60 in two frames, then back in four, 15 degrees a
    // frame: at 0.1875 s it is a quarter of the way back, so -45. The sixth frame, checked below,
    // reaches 0.
    const std::vector<float> expected = {-30.0f, -60.0f, -45.0f, -30.0f, -15.0f};
    for (float angle : expected) {
        Frames(1);
        EXPECT_NEAR(KickAngle(rod.GetTransform()), angle, 1e-3f);
    }
    Frames(1);
    // Compared without a tolerance: a small remainder left by each kick could add up over many
    // kicks.
    EXPECT_EQ(rod.GetTransform().LocalRotation(), rest) << "exactly back at rest at the end";
    Frames(3);
    EXPECT_EQ(rod.GetTransform().LocalRotation(), rest);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimatorTest, RetriggeringRestartsFromTheBeginningAndKeepsTheRestPose) {
    AddKick("shootRight");
    animator.SetTrigger("shootRight");
    Frames(2);
    EXPECT_NEAR(KickAngle(rod.GetTransform()), -60.0f, 1e-3f);

    // Set at the far end of the kick, where the pose is -60 from rest. Taking the current pose as
    // the new rest would leave the object turned for good, which the last check would catch.
    animator.SetTrigger("shootRight");
    Frames(1);
    EXPECT_NEAR(KickAngle(rod.GetTransform()), -30.0f, 1e-3f);
    // With the frame before it, this makes the six frames of the second run.
    Frames(5);
    EXPECT_EQ(rod.GetTransform().LocalRotation(), rest);
}

TEST_F(AnimatorTest, TriggerSetDuringAFrameStartsOnTheGameClock) {
    struct Kicker : Component {
        Animator* animator = nullptr;
        void OnFrameUpdate() override {
            // The trigger falls in the second frame, after the animator has had its turn, so that
            // frame still ends at rest. The third frame advances the clip by a full 0.0625 s, to
            // -30.
            if (GetScene().GetTime().frameCount == 2) {
                animator->SetTrigger("shootRight");
            }
        }
    };
    AddKick("shootRight");
    // Updated after the animator: the first frame of the clip has not played yet.
    scene.CreateObject("Kicker").AddComponent<Kicker>().animator = &animator;
    Frames(2);
    EXPECT_EQ(rod.GetTransform().LocalRotation(), rest);
    Frames(1);
    EXPECT_NEAR(KickAngle(rod.GetTransform()), -30.0f, 1e-3f);
}

TEST_F(AnimatorTest, ClipMovesItsNamedChildOnly) {
    // The inner call makes Grip under the rod, the outer one Handle under Grip, which gives the
    // two-step path used as the target.
    SceneObject& handle = scene.CreateObject("Handle", &scene.CreateObject("Grip", &rod));
    AddKick("shootRight", "Grip/Handle");
    animator.SetTrigger("shootRight");
    Frames(2);
    // The angle of a quaternion has no sign here, so the kick to -60 reads as 60.
    EXPECT_NEAR(glm::degrees(glm::angle(handle.GetTransform().LocalRotation())), 60.0f, 1e-3f);
    EXPECT_EQ(rod.GetTransform().LocalRotation(), rest);
    Frames(4);
    EXPECT_EQ(handle.GetTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// A rod's kick swings each of its figures: every clip of the trigger plays at once.
TEST_F(AnimatorTest, EveryClipOfATriggerPlaysOnItsOwnTarget) {
    SceneObject& left = scene.CreateObject("Left", &rod);
    SceneObject& right = scene.CreateObject("Right", &rod);
    AddKick("shootRight", "Left");
    AddKick("shootRight", "Right", -30.0f);
    // Shares its target with the clip above but not its trigger, so Right would read something
    // other than 30 if it were played too.
    AddKick("shootLeft", "Right", 45.0f);
    animator.SetTrigger("shootRight");
    Frames(2);
    EXPECT_NEAR(glm::degrees(glm::angle(left.GetTransform().LocalRotation())), 60.0f, 1e-3f);
    EXPECT_NEAR(glm::degrees(glm::angle(right.GetTransform().LocalRotation())), 30.0f, 1e-3f);
    animator.SetTrigger("shootLeft"); // replaces both: the left figure is back at rest
    Frames(1);
    EXPECT_EQ(left.GetTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Far more than the five frames the clip has left, so this checks that the pose stays at rest
    // after the end.
    Frames(30);
    EXPECT_EQ(right.GetTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(AnimatorTest, DisablingMidClipReturnsToRest) {
    AddKick("shootRight");
    animator.SetTrigger("shootRight");
    Frames(2);
    animator.SetEnabled(false);
    // No frame runs in between: disabling itself must put the pose back.
    EXPECT_EQ(rod.GetTransform().LocalRotation(), rest);
    animator.SetEnabled(true);
    Frames(2);
    EXPECT_EQ(rod.GetTransform().LocalRotation(), rest) << "the clip does not resume";

    rod.SetActive(false);
    animator.SetTrigger("shootRight");
    rod.SetActive(true);
    // One frame is enough, as a remembered trigger would show -30 here.
    Frames(1);
    EXPECT_EQ(rod.GetTransform().LocalRotation(), rest) << "a trigger while inactive is ignored";
}

TEST_F(AnimatorTest, UnknownTriggerWarnsOnceAndDoesNothing) {
    AddKick("shootRight");
    Frames(1);
    animator.SetTrigger("shootUp");
    animator.SetTrigger("shootUp");
    // Names are matched by case, so this is a second unknown name with its own warning, while the
    // repeated shootUp adds none.
    animator.SetTrigger("ShootRight");
    Frames(2);
    EXPECT_EQ(rod.GetTransform().LocalRotation(), rest);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"Striker has no animation for trigger \"shootUp\"",
                                        "Striker has no animation for trigger \"ShootRight\""}));
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
}

TEST_F(AnimatorTest, BrokenClipsAreReportedOnceAndDoNotPlay) {
    struct Case {
        std::vector<float> times;
        std::vector<glm::vec3> rotations;
        std::string target;
        std::string message;
    };
    // In order: no keys, lists of different length, falling times, a negative first time, and a
    // target path that leads nowhere. The time numbers in the messages count from 0, so {0.2, 0.1}
    // is reported at time 1.
    const std::vector<Case> cases = {
        {{}, {}, "", "it has no keyframes"},
        {{0.1f, 0.2f}, {{0, 0, 10}}, "", "it has 2 times but 1 rotations"},
        {{0.2f, 0.1f},
         {{0, 0, 10}, {0, 0, 0}},
         "",
         "time 1 is earlier than the one before it or than 0"},
        {{-0.1f}, {{0, 0, 10}}, "", "time 0 is earlier than the one before it or than 0"},
        {{0.1f}, {{0, 0, 10}}, "Missing", "no object \"Missing\" below it"},
    };
    for (const Case& c : cases) {
        // A fresh scene and animator for each case keep the report-once memory of one case from
        // hiding the error of the next.
        Scene local;
        SceneObject& object = local.CreateObject("Defense");
        Animator& broken = object.AddComponent<Animator>();
        AnimationClip& clip = object.AddComponent<AnimationClip>();
        SetReflectedField(clip, "trigger", std::string("shootLeft"));
        SetReflectedField(clip, "target", c.target);
        SetReflectedField(clip, "times", c.times);
        SetReflectedField(clip, "rotations", c.rotations);
        log.Clear();
        broken.SetTrigger("shootLeft");
        broken.SetTrigger("shootLeft");
        local.Tick(0.05f);
        EXPECT_EQ(object.GetTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Must stop the test on failure, since the next lines read the first entry.
        ASSERT_EQ(log.Lines().size(), 1u) << c.message;
        EXPECT_EQ(log.Lines()[0].text, "Defense cannot play animation \"shootLeft\": " + c.message);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    }
}

} // namespace
} // namespace engine
