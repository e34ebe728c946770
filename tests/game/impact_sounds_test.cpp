#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/physics/rigidbody.h"
#include "game/play/catch_and_shoot.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

// Keeps every sound started: its clip and how loud.
class RecordingBackend : public engine::SilentAudioBackend {
public:
    using SilentAudioBackend::SilentAudioBackend;
    struct Start {
        const engine::AudioClip* clip;
        float volume;
    };
    void Play(engine::VoiceId voice, std::shared_ptr<const engine::AudioClip> clip,
              const engine::VoiceSettings& settings) override {
        starts.push_back({clip.get(), settings.volume});
        SilentAudioBackend::Play(voice, std::move(clip), settings);
    }
    std::vector<Start> starts;
};

const std::vector<std::string> kClips = {
    "kick",       "ballRolling", "throwIn",  "wedgeKnock",      "sideWall1",  "sideWall2",
    "sideWall3",  "endWall1",    "endWall2", "endWall3",        "figureTap1", "figureTap2",
    "figureTap3", "figureCatch", "goalNet",  "musicStartLevel", "musicEgypt", "musicArtsy"};

// The shipped table at its start screen, every clip a silent stand-in, each sound
// started on record.
class TableSoundTest : public GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
        engine::AudioSystem& audio = scene->System<engine::AudioSystem>();
        for (const std::string& clip : kClips) {
            audio.Clips().Add(clip, engine::AudioClip(std::vector<float>(1000, 0.0f), 1000));
        }
        auto backend = std::make_unique<RecordingBackend>(scene->GetTime());
        recorder = backend.get();
        audio.SetBackend(std::move(backend));
        Frame();
    }
    // The clip's name, from the stand-ins.
    std::string Name(const engine::AudioClip* clip) {
        for (const std::string& name : kClips) {
            if (scene->System<engine::AudioSystem>().Clips().Find(name).get() == clip) {
                return name;
            }
        }
        return "?";
    }
    // The starts of clips whose names begin with prefix, since the record was cleared.
    std::vector<float> Starts(const std::string& prefix) {
        std::vector<float> volumes;
        for (const RecordingBackend::Start& start : recorder->starts) {
            if (Name(start.clip).starts_with(prefix)) {
                volumes.push_back(start.volume);
            }
        }
        return volumes;
    }
    // Sets the ball free at `from`, moving at `velocity`.
    void Launch(glm::vec3 from, glm::vec3 velocity) {
        auto& ball = Get<engine::Rigidbody>("FootballTable/Ball");
        ball.SetKinematic(false);
        ball.SetPosition(from);
        ball.SetVelocity(velocity);
        recorder->starts.clear();
    }
    RecordingBackend* recorder = nullptr;
};

constexpr float kBallY = 0.8425f; // resting on the table top

// Each kind of body the ball strikes sounds once per strike, with its own clips in
// turn, louder the faster the strike. No rod catches: the figure deflects the ball.
TEST_F(TableSoundTest, EachImpactKindSoundsOncePerStrikeLouderWhenFaster) {
    Launch({0.0f, kBallY, 0.2f}, glm::vec3(0.0f));
    Frame(); // the ball's first landing lets the rods catch; they are told not to
    for (engine::SceneObject* rod : scene->FindAllWithTag("PlayerRod")) {
        rod->GetComponent<CatchAndShoot>()->ballHitTabletop = false;
    }
    const glm::vec3 figure =
        Object("FootballTable/Rods/Midfield/MidfieldMan3").GetTransform().Position();
    struct Kind {
        const char* clips;
        glm::vec3 from;
        glm::vec3 direction;
    };
    for (const Kind& kind :
         std::vector<Kind>{{"sideWall", {0.0f, kBallY, -0.3f}, {0, 0, -1}},
                           {"endWall", {0.57f, kBallY, -0.225f}, {1, 0, 0}},
                           {"figureTap", {figure.x + 0.06f, kBallY, figure.z}, {-1, 0, 0}},
                           {"goalNet", {-0.6f, kBallY, 0.06f}, {-1, 0, 0}}}) {
        float quieter = 0.0f;
        std::vector<std::string> heard;
        for (const float speed : {0.6f, 1.2f, 2.0f}) {
            Launch(kind.from, speed * kind.direction);
            for (float t = 0; t < 0.4f && Starts(kind.clips).empty(); t += kFrame) {
                Frame();
            }
            Seconds(0.05f);
            const std::vector<float> volumes = Starts(kind.clips);
            ASSERT_EQ(volumes.size(), 1u) << kind.clips << " at " << speed << " m/s";
            EXPECT_GT(volumes[0], quieter) << kind.clips << " at " << speed << " m/s";
            quieter = volumes[0];
            for (const RecordingBackend::Start& start : recorder->starts) {
                if (Name(start.clip).starts_with(kind.clips)) {
                    heard.push_back(Name(start.clip));
                }
            }
        }
        if (std::string(kind.clips) != "goalNet") {
            EXPECT_NE(heard[0], heard[1]) << kind.clips << ": a repeat sounds the same";
        }
    }
}

// The rolling sound follows the ball: silent at rest, louder the faster it rolls.
TEST_F(TableSoundTest, TheRollingSoundFollowsTheBallsSpeed) {
    const auto& rolling = Get<engine::AudioSource>("FootballTable/Sounds/AudioSourceBallRolling");
    Launch({0.0f, kBallY, 0.2f}, glm::vec3(0.0f));
    Seconds(0.2f);
    EXPECT_EQ(rolling.Volume(), 0.0f);
    float slower = 0.0f;
    for (const float speed : {0.3f, 0.8f, 1.4f}) {
        Launch({0.0f, kBallY, 0.2f}, {0.0f, 0.0f, -speed});
        Frame();
        EXPECT_GT(rolling.Volume(), slower) << speed << " m/s";
        slower = rolling.Volume();
    }
    Get<engine::Rigidbody>("FootballTable/Ball").SetVelocity(glm::vec3(0.0f));
    Frame();
    EXPECT_EQ(rolling.Volume(), 0.0f);
}

// A catch sounds once, softer than a tap at full speed.
TEST_F(TableSoundTest, ACatchSoundsOnceSofterThanAHardTap) {
    auto& striker = Get<CatchAndShoot>("FootballTable/Rods/Striker");
    striker.ballHitTabletop = true;
    Launch({0.232f, kBallY, 0.0f}, glm::vec3(0.0f));
    for (float t = 0; t < 1.0f && !striker.ballCatched; t += kFrame) {
        Frame();
    }
    ASSERT_TRUE(striker.ballCatched);
    Seconds(0.2f);
    const std::vector<float> catches = Starts("figureCatch");
    ASSERT_EQ(catches.size(), 1u);
    EXPECT_LT(catches[0], 0.8f);
}

} // namespace
} // namespace game::testing
