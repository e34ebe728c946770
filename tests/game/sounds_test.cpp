#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/ball/impact_vedge_script.h"
#include "game/ball/play_sound_on_impact.h"
#include "game/play/ball_audio_script.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

// A silent clip of that length: the silent backend plays it for that long.
engine::AudioClip Clip(float seconds) {
    return engine::AudioClip(std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f),
                             1000);
}

// Sits on the ball after its sound component and checks the rolling sound at each of
// the ball's landings on the table top and lift-offs from it.
struct LandingProbe : engine::Component {
    const engine::AudioSource* rolling = nullptr;
    int landings = 0;
    int playingAtLanding = 0;
    int liftOffs = 0;
    int stoppedAtLiftOff = 0;
    void OnCollisionEntry(const engine::Collision& contact) override {
        if (contact.otherObject->Name() == "Tabletop") {
            ++landings;
            playingAtLanding += rolling->IsPlaying() ? 1 : 0;
        }
    }
    void OnCollisionExit(const engine::Collision& contact) override {
        if (contact.otherObject->Name() == "Tabletop") {
            ++liftOffs;
            stoppedAtLiftOff += rolling->IsPlaying() ? 0 : 1;
        }
    }
};

class BallSoundTest : public GameTest {};

// The rolling sound starts at each landing and stops at each lift-off, so a bouncing
// ball restarts it every time it comes down.
TEST_F(BallSoundTest, TheRollingSoundRestartsAtEveryLanding) {
    engine::Json file = ReadSceneFile(kFixtures + "small_table.json");
    engine::Json& table = file["objects"][0];
    table["components"][0]["fields"]["ballStartsKinematic"] = false;
    ChildNamed(table, "Tabletop")["components"][0]["fields"]["restitution"] = 1;
    engine::Json& ball = ChildNamed(table, "Ball");
    ball["position"] = {0, 0.95, 0.3};
    ball["components"][1]["fields"]["restitution"] = 0.7;
    ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
    scene->System<engine::AudioSystem>().Clips().Add("rolling", Clip(5.0f));
    LandingProbe& probe = Object("Table/Ball").AddComponent<LandingProbe>();
    probe.rolling = &Get<engine::AudioSource>("Table/AudioSourceBallRolling");
    Frames(90);
    EXPECT_GE(probe.landings, 3);
    EXPECT_EQ(probe.playingAtLanding, probe.landings);
    EXPECT_GE(probe.liftOffs, 2);
    EXPECT_EQ(probe.stoppedAtLiftOff, probe.liftOffs);
}

TEST_F(BallSoundTest, OnlyTheExactThrowInNamePlaysIt) {
    ASSERT_NO_FATAL_FAILURE(Load(kFixtures + "small_table.json"));
    Frame();
    scene->System<engine::AudioSystem>().Clips().Add("throw_in", Clip(1.0f));
    BallAudioScript& audio = Get<BallAudioScript>("Table/Ball");
    const engine::AudioSource& throwIn = Get<engine::AudioSource>("Table/AudioSourceThrowIn");
    EXPECT_TRUE(audio.PlaySound("throwIn"));
    EXPECT_FALSE(throwIn.IsPlaying());
    EXPECT_TRUE(audio.PlaySound("ThrowIn"));
    EXPECT_TRUE(throwIn.IsPlaying());
}

// Wedges and trigger volumes sound for the ball, not for other things.
class ImpactSoundTest : public ::testing::Test {
protected:
    ImpactSoundTest() : scene(engine::SceneSettings{.physicsStep = 1.0f / 120}) {
        scene.System<engine::AudioSystem>().Clips().Add("knock", Clip(0.25f));
    }
    engine::SceneObject& Box(const char* name, glm::vec3 position, bool trigger) {
        engine::SceneObject& box = scene.CreateObject(name);
        box.GetTransform().SetPosition(position);
        auto& collider = box.AddComponent<engine::BoxCollider>();
        collider.SetSize({0.1f, 0.1f, 0.1f});
        collider.SetTrigger(trigger);
        return box;
    }
    void Drop(const char* name, glm::vec3 position) {
        engine::SceneObject& ball = scene.CreateObject(name);
        ball.GetTransform().SetPosition(position);
        ball.AddComponent<engine::Rigidbody>().SetMass(0.026f);
        ball.AddComponent<engine::SphereCollider>().SetRadius(0.0175f);
    }
    engine::AudioSource& Source(engine::SceneObject& object) {
        auto& source = object.AddComponent<engine::AudioSource>();
        source.SetClip("knock");
        return source;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            scene.Tick(kFrame);
        }
    }
    engine::Scene scene;
};

// The ball lands on wedge A at about 0.2 s and on wedge B about 0.1 s later; the one
// shared sound, 0.25 s long, still plays at 0.5 s only because the second hit restarted
// it. A brick on wedge C plays nothing.
TEST_F(ImpactSoundTest, EveryWedgeHitRestartsTheSharedSound) {
    const engine::AudioSource& knock = Source(scene.CreateObject("AudioSourceVedgeImpact"));
    for (auto [name, x] : {std::pair{"WedgeA", 0.0f}, {"WedgeB", 0.5f}, {"WedgeC", 1.0f}}) {
        Box(name, {x, 0, 0}, false).AddComponent<ImpactVedgeScript>();
    }
    Drop("Ball", {0, 0.2475f, 0});
    Drop("Ball", {0.5f, 0.5075f, 0});
    Drop("Brick", {1.0f, 0.1f, 0});
    Run(0.15f);
    EXPECT_FALSE(knock.IsPlaying()); // the brick landed
    Run(0.1f);
    EXPECT_TRUE(knock.IsPlaying());
    Run(0.25f);
    EXPECT_TRUE(knock.IsPlaying());
    Run(0.2f);
    EXPECT_FALSE(knock.IsPlaying());
}

TEST_F(ImpactSoundTest, ATriggerVolumeSoundsWhenTheBallEntersIt) {
    engine::SceneObject& volume = Box("Goal", {0, 0, 0}, true);
    volume.AddComponent<PlaySoundOnImpact>().audioSource = &Source(volume);
    engine::SceneObject& other = Box("Other", {1, 0, 0}, true);
    other.AddComponent<PlaySoundOnImpact>().audioSource = &Source(other);
    Drop("Ball", {0, 0.2f, 0});
    Drop("Brick", {1, 0.2f, 0});
    Run(0.25f);
    EXPECT_TRUE(volume.GetComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_FALSE(other.GetComponent<engine::AudioSource>()->IsPlaying());
}

} // namespace
} // namespace game::testing
