#include "tools/ai_match/play_match.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/create_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/headless_loop.h"
#include "game/ai/difficulty.h"
#include "game/bot/blue_bot.h"
#include "game/match/match_status.h"
#include "game/play/catch_and_shoot.h"
#include "game/setup/class_wide_state.h"
#include "synth/game_sounds.h"
#include "tools/table_tool/table_tool.h"

namespace tools {

namespace {

constexpr double kMaxSeconds = 20 * 60;
constexpr float kRockedDistance = 0.001f; // a held rod moved this far has rocked
constexpr float kDeadSpeed = 0.05f;       // m/s: a free ball this slow lies still
constexpr float kGoalMouthX = 0.6f;       // a ball further out lies in a goal
// Where a still ball lies: beyond the goalkeepers' feet, by an end wall; this near a
// side board, by it.
constexpr float kBehindKeeperX = 0.545f;
constexpr float kByBoardZ = 0.3f;
// A touch is judged by where the ball goes this soon after it: the ball meets the foot
// a moment after it enters the figure's volume.
constexpr double kTouchSeconds = 0.1;

// Remembers whether the computer's latest shot was a random one, counts the lines the
// soak watches and passes errors on.
class ShotSink : public engine::LogSink {
public:
    ShotSink(Result& result, int level, std::uint64_t seed)
        : result_(result), level_(level), seed_(seed) {}
    void Write(engine::LogLevel level, std::string_view text) override {
        if (text == "randomTarget") {
            lastShotRandom = true;
        }
        if (text.ends_with(" left the table: thrown in again")) {
            ++result_.throwInsAfterOut;
        }
        if (level == engine::LogLevel::Warning) {
            ++result_.warnings;
        } else if (level == engine::LogLevel::Error) {
            ++result_.errors;
            std::fprintf(stderr, "level %d seed %llu: [error] %.*s\n", level_,
                         static_cast<unsigned long long>(seed_), static_cast<int>(text.size()),
                         text.data());
        }
    }
    bool lastShotRandom = false;

private:
    Result& result_;
    int level_;
    std::uint64_t seed_;
};

enum class Side { NONE, BLUE, RED };

// Sits on the ball and remembers whose figure touched it last and how fast the ball ran
// along the table before, until the match loop has seen where the ball went. A figure's
// trigger volume counts: the ball bounces off a foot within a physics step, unreported.
class LastTouch : public engine::Component {
public:
    Side side = Side::NONE;
    float alongBefore = 0; // m/s, toward +x
    double at = 0;         // game time of the touch

    void Held(Side holder) {
        side = holder;
        alongBefore = 0;
        at = GetScene().GetTime().time;
    }

private:
    void OnStart() override { body_ = GetComponent<engine::Rigidbody>(); }
    void OnCollisionEntry(const engine::Collision& contact) override {
        Touched(contact.otherObject->Tag(), contact.relativeVelocity.x);
    }
    void OnTriggerEntry(engine::Collider& other) override {
        Touched(other.Owner().Tag(), body_ ? body_->Velocity().x : 0);
    }
    void Touched(const std::string& tag, float along) {
        if (tag == "PlayerLittleMan" || tag == "OpponentLittleMan") {
            side = tag == "PlayerLittleMan" ? Side::BLUE : Side::RED;
            alongBefore = along;
            at = GetScene().GetTime().time;
        }
    }

    engine::Rigidbody* body_ = nullptr;
};

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::vector<game::CatchAndShoot*> RodsTagged(engine::Scene& scene, const char* tag) {
    std::vector<game::CatchAndShoot*> rods;
    for (engine::SceneObject* rod : scene.FindAllWithTag(tag)) {
        if (auto* control = rod->GetComponent<game::CatchAndShoot>()) {
            rods.push_back(control);
        }
    }
    return rods;
}

bool AnyHolds(const std::vector<game::CatchAndShoot*>& rods, game::CatchAndShoot** holder) {
    for (game::CatchAndShoot* rod : rods) {
        if (rod->ballCatched) {
            *holder = rod;
            return true;
        }
    }
    return false;
}

// The parts of the table a match is watched through.
struct Table {
    engine::SceneObject* start = nullptr;
    game::Difficulty* difficulty = nullptr;
    engine::SceneObject* ball = nullptr;
    engine::Rigidbody* ballBody = nullptr;
    std::vector<game::CatchAndShoot*> red;
    std::vector<game::CatchAndShoot*> blue;
    std::vector<engine::SceneObject*> watched; // the rods and the ball: positions stay finite
};

Table FindTable(engine::Scene& scene, const std::string& scenePath) {
    Table table;
    table.start = scene.Find("StartButton");
    engine::SceneObject* difficulty = scene.Find("Difficulty");
    table.difficulty = difficulty ? difficulty->GetComponent<game::Difficulty>() : nullptr;
    if (!table.start || !game::ReadMatchStatus(scene) || !table.difficulty) {
        std::fprintf(stderr, "%s: no start button, score manager or difficulty\n",
                     scenePath.c_str());
        std::exit(1);
    }
    table.red = RodsTagged(scene, "OpponentRod");
    table.blue = RodsTagged(scene, "PlayerRod");
    table.watched = scene.FindAllWithTag("PlayerRod");
    for (engine::SceneObject* rod : scene.FindAllWithTag("OpponentRod")) {
        table.watched.push_back(rod);
    }
    table.ball = scene.Find("Ball");
    table.ballBody = table.ball ? table.ball->GetComponent<engine::Rigidbody>() : nullptr;
    if (!table.ballBody) {
        std::fprintf(stderr, "%s: no ball with a rigid body\n", scenePath.c_str());
        std::exit(1);
    }
    table.watched.push_back(table.ball);
    return table;
}

bool AnyNonFinite(const std::vector<engine::SceneObject*>& objects) {
    return std::any_of(objects.begin(), objects.end(), [](const engine::SceneObject* object) {
        return !Finite(object->GetTransform().Position());
    });
}

// Counts, frame by frame of a started match, the computer's catches and shots, whose
// play led to each goal and how long the free ball lay still.
class MatchCount {
public:
    MatchCount(Result& result, ShotSink& sink, const Table& table, LastTouch& touch)
        : result_(result), sink_(sink), table_(table), touch_(touch) {}

    void Frame(const engine::Scene& scene) {
        const double now = scene.GetTime().time;
        const float speed = glm::length(table_.ballBody->Velocity());
        if (measureShot_) {
            result_.redShotSpeeds += speed;
            measureShot_ = false;
        }
        if (!table_.ballBody->IsKinematic()) {
            WatchFreeBall(now, speed, scene.GetTime().deltaTime);
        }
        WatchHolders(now);
        if (const std::optional<game::MatchStatus> status = game::ReadMatchStatus(scene)) {
            WatchGoals(*status);
        }
    }

private:
    void WatchFreeBall(double now, float speed, float deltaTime) {
        const glm::vec3 at = table_.ball->GetTransform().Position();
        if (speed < kDeadSpeed && std::abs(at.x) < kGoalMouthX) {
            result_.deadSeconds += deltaTime;
            if (std::abs(at.x) > kBehindKeeperX) {
                result_.deadByEndWalls += deltaTime;
            } else if (std::abs(at.z) > kByBoardZ) {
                result_.deadBySideBoards += deltaTime;
            }
        }
        // A touch plays the ball when it sends it toward the other goal, not when a ball
        // already on its way there runs past a figure.
        const float toward = touch_.side == Side::BLUE ? 1.0f : -1.0f;
        if (touch_.side != Side::NONE && table_.ballBody->Velocity().x * toward > 0 &&
            touch_.alongBefore * toward < kDeadSpeed) {
            lastPlayed_ = touch_.side;
            touch_.side = Side::NONE;
        } else if (now - touch_.at > kTouchSeconds) {
            touch_.side = Side::NONE;
        }
    }

    void WatchHolders(double now) {
        game::CatchAndShoot* holder = nullptr;
        if (AnyHolds(table_.red, &holder)) {
            touch_.Held(Side::RED);
            if (!redHolder_) {
                caughtAt_ = now;
                ++result_.redCatches;
                sink_.lastShotRandom = false;
                caughtAtZ_ = holder->GetTransform().Position().z;
                rocked_ = false;
            }
            rocked_ = rocked_ ||
                      std::abs(holder->GetTransform().Position().z - caughtAtZ_) > kRockedDistance;
            redHolder_ = holder;
        } else if (redHolder_) {
            redHolder_ = nullptr;
            result_.redHoldSeconds += now - caughtAt_;
            measureShot_ = true;
            result_.redRocks += rocked_;
            redShotAimed_ = !sink_.lastShotRandom;
            (redShotAimed_ ? result_.redAimedShots : result_.redRandomShots) += 1;
        }
        if (AnyHolds(table_.blue, &holder)) {
            touch_.Held(Side::BLUE);
            redShotAimed_ = false;
        }
    }

    void WatchGoals(const game::MatchStatus& status) {
        if (status.red > result_.red) {
            result_.redAimedGoals += redShotAimed_;
            result_.ownGoals += lastPlayed_ == Side::BLUE;
        }
        if (status.blue > result_.blue) {
            result_.ownGoals += lastPlayed_ == Side::RED;
        }
        if (status.blue != result_.blue || status.red != result_.red) {
            redShotAimed_ = false;
            lastPlayed_ = Side::NONE;
        }
        result_.blue = status.blue;
        result_.red = status.red;
    }

    Result& result_;
    ShotSink& sink_;
    const Table& table_;
    LastTouch& touch_;
    game::CatchAndShoot* redHolder_ = nullptr;
    float caughtAtZ_ = 0;
    bool rocked_ = false;
    bool redShotAimed_ = false; // the computer's latest shot, until blue takes the ball
    double caughtAt_ = 0;
    bool measureShot_ = false; // the frame after a release shows the shot's speed
    // The side whose touch last sent the ball toward the other goal: a goal in that
    // side's own goal came back off a wall, not from the other side's play.
    Side lastPlayed_ = Side::NONE;
};

// Sound as a headless game has it: the silent back end with every clip.
void AddSilentSound(engine::Scene& scene) {
    engine::AudioSystem& audio = scene.System<engine::AudioSystem>();
    audio.SetBackend(engine::CreateAudioBackend(true, scene.GetTime()));
    sounds::RegisterGameSounds(audio.Clips());
}

} // namespace

Result PlayMatch(const std::string& scenePath, const engine::ComponentRegistry& registry, int level,
                 std::uint64_t seed) {
    Result result;
    result.seed = seed;
    ShotSink sink(result, level, seed);
    engine::Log::SetSink(&sink);
    game::ResetClassWideState();
    engine::Random::Seed(seed);
    const std::unique_ptr<engine::Scene> loaded = tools::LoadSceneOrExit(scenePath, registry);
    engine::Scene& scene = *loaded;
    AddSilentSound(scene);
    const Table table = FindTable(scene, scenePath);
    game::BlueBot bot(scene, seed);
    MatchCount count(result, sink, table, table.ball->AddComponent<LastTouch>());
    double startedAt = -1;
    while (!game::MatchOver(scene) && scene.GetTime().time < kMaxSeconds) {
        engine::RunHeadless(scene, &bot, {.frames = 1});
        result.nonFiniteFrames += AnyNonFinite(table.watched);
        // A goal's replay holds the match: its frames are no play.
        if (scene.Held()) {
            continue;
        }
        if (startedAt >= 0) {
            count.Frame(scene);
        } else if (!table.start->ActiveInHierarchy()) {
            // Start picks the first level; the level under test replaces it.
            table.difficulty->ChangeDifficulty(level);
            startedAt = scene.GetTime().time;
        }
    }
    result.over = game::MatchOver(scene);
    result.seconds = scene.GetTime().time - std::max(startedAt, 0.0);
    engine::Log::SetSink(nullptr);
    return result;
}

} // namespace tools
