#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/headless_loop.h"
#include "engine/scene/json.h"
#include "game/base/lookup.h"
#include "game/bot/blue_bot.h"
#include "game/bot/bot_pair.h"
#include "game/match/score_manager.h"
#include "game/replay/goal_replay.h"
#include "game/setup/class_wide_state.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

// What the features beside the match add to the shipped table; none may change a match.
const std::set<std::string> kBesideTheMatch = {"GoalReplay", "MatchStats", "ShotSpeedLabel",
                                               "MatchCard", "Coach"};

// The shipped scene without those components.
std::string WithoutTheFeatures() {
    std::ifstream file(kShippedScene);
    std::stringstream text;
    text << file.rdbuf();
    engine::Json scene = engine::Json::parse(text.str());
    const auto strip = [](auto& self, engine::Json& node) -> void {
        if (node.is_object() && node.contains("components")) {
            engine::Json kept = engine::Json::array();
            for (const engine::Json& component : node["components"]) {
                if (!kBesideTheMatch.count(component.value("type", ""))) {
                    kept.push_back(component);
                }
            }
            node["components"] = kept;
        }
        if (node.is_object() || node.is_array()) {
            for (auto& child : node) {
                self(self, child);
            }
        }
    };
    strip(strip, scene);
    return scene.dump();
}

struct MatchEnd {
    int blue = 0;
    int red = 0;
    std::int64_t frames = 0;
    std::int64_t steps = 0;
    double seconds = 0.0;
    glm::vec3 ball{0.0f};
    long loopFrames = 0; // frames the loop ran, held ones included
    bool operator==(const MatchEnd& other) const {
        return blue == other.blue && red == other.red && frames == other.frames &&
               steps == other.steps && seconds == other.seconds && ball == other.ball;
    }
};

class MatchInvarianceTest : public GameTest {
protected:
    // A whole seeded match as `--autoplay` plays it, from the start button to the result.
    MatchEnd Play(std::uint64_t seed, bool features, int players = 1) {
        ResetClassWideState();
        engine::Random::Seed(seed);
        if (features) {
            Load(kShippedScene);
        } else {
            LoadText(WithoutTheFeatures(), "table.json");
        }
        std::unique_ptr<engine::InputSource> bots;
        if (players == 2) {
            bots = std::make_unique<BotPair>(*scene, seed, glm::vec2(1920, 1080));
        } else {
            bots = std::make_unique<BlueBot>(*scene, seed);
        }
        MatchEnd end;
        // The two-player table comes in a frame after its button: look the referee up anew.
        const auto over = [&] {
            const ScoreManager* score = FindComponentWithTag<ScoreManager>(*scene, "FootballTable");
            return score && score->MatchResultShown();
        };
        while (!over() && scene->GetTime().time < 20 * 60) {
            end.loopFrames += engine::RunHeadless(*scene, bots.get(), {.frames = 1});
        }
        const ScoreManager& score = *FindComponentWithTag<ScoreManager>(*scene, "FootballTable");
        end.blue = score.scorePlayer;
        end.red = score.scoreOpponent;
        end.frames = scene->GetTime().frameCount;
        end.steps = scene->GetTime().physicsStepCount;
        end.seconds = scene->GetTime().time;
        end.ball = score.ballScript->GetTransform().Position();
        return end;
    }
};

// The replay (and whatever else stands beside the match) holds the match or only looks
// at it: the same seed ends with the same score after the same frames of play, and the
// ring kept every step in its fixed block throughout.
TEST_F(MatchInvarianceTest, ASeededMatchEndsTheSameWithTheFeaturesOnAsOff) {
    for (const std::uint64_t seed : {1u, 4u}) {
        const MatchEnd off = Play(seed, false);
        const MatchEnd on = Play(seed, true);
        EXPECT_EQ(std::max(on.blue, on.red), 5) << seed;
        EXPECT_TRUE(on == off) << "seed " << seed << ": on " << on.blue << ":" << on.red << " in "
                               << on.frames << " frames, off " << off.blue << ":" << off.red
                               << " in " << off.frames;
        const int goals = on.blue + on.red;
        EXPECT_GT(on.loopFrames - on.frames, goals * 2 * 60) << "every goal replayed, held";
        EXPECT_EQ(off.loopFrames, off.frames);
        const PoseRing& ring = *Get<GoalReplay>("FootballTable").Ring();
        EXPECT_EQ(ring.Size(), ring.Capacity());
        EXPECT_EQ(ring.Recorded(), static_cast<std::uint64_t>(on.steps));
        EXPECT_LE(ring.Bytes(), 2u * 1024u * 1024u);
    }
}

TEST_F(MatchInvarianceTest, ASeededTwoPlayerMatchEndsTheSameWithTheFeaturesOnAsOff) {
    const MatchEnd off = Play(1, false, 2);
    const MatchEnd on = Play(1, true, 2);
    EXPECT_EQ(std::max(on.blue, on.red), 5);
    EXPECT_TRUE(on == off) << "on " << on.blue << ":" << on.red << " in " << on.frames
                           << " frames, off " << off.blue << ":" << off.red << " in " << off.frames;
    EXPECT_GT(on.loopFrames - on.frames, (on.blue + on.red) * 2 * 60) << "replayed, held";
}

} // namespace
} // namespace game::testing
