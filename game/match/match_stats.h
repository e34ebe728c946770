#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"
#include "game/match/score_manager.h"
#include "game/play/catch_and_shoot.h"

namespace game {

// The figures of the running match, counted by watching it: shots (a rod letting go of
// the ball it held along the table toward the other goal; passes along the rod or back
// are no shots), their speed at release, shots on goal (aimed inside the goal mouth, or
// scoring), goals and own goals (the last rod to let go was the conceding side's), the
// time each side's rods held the ball, and the fastest shot of each side. Reads only; kept for the
// run, never stored. A new match (the score going back) starts the count again. Sits on the table
// root.
class MatchStats : public engine::Component {
public:
    enum class Side : std::int32_t { BLUE = 0, RED = 1 };

    struct SideFigures {
        int goals = 0;
        int shots = 0;
        int shotsOnGoal = 0;
        int ownGoals = 0; // goals this side put into its own goal
        float heldSeconds = 0.0f;
        float fastestShot = 0.0f; // m/s, at release
    };
    // One shot as it left the rod.
    struct Shot {
        Side side = Side::BLUE;
        float speed = 0.0f; // m/s, the ball's speed at the first physics step after release
        bool onGoal = false;
        int number = 0; // counts the shots of the run from 1; 0: none yet
    };
    // One goal and the shot that led to it.
    struct Goal {
        Side scorer = Side::BLUE; // the side the goal counts for
        bool own = false;         // the last rod to let go before it was the other side's
        float speed = 0.0f;       // the ball's then, m/s; 0 when no rod let go since
        int number = 0;           // counts the goals of the run from 1; 0: none yet
    };

    ScoreManager* scoreManager = nullptr;
    float goalMouthHalfWidth = 0.09f; // metres across the goal the ball's centre may pass

    const SideFigures& Figures(Side side) const { return sides_[static_cast<int>(side)]; }
    const Shot& LastShot() const { return lastShot_; }
    const Goal& LastGoal() const { return lastGoal_; }
    // Each side's share of the time a rod held the ball, in per cent; 50 each before any.
    int PossessionPercent(Side side) const;

    template <class R> static void Reflect(R& r) {
        r.template Enum<Side>({{"BLUE", Side::BLUE}, {"RED", Side::RED}});
        r.Field("scoreManager", &MatchStats::scoreManager);
        r.Field("goalMouthHalfWidth", &MatchStats::goalMouthHalfWidth);
    }

private:
    struct Rod {
        CatchAndShoot* catchAndShoot = nullptr;
        Side side = Side::BLUE;
        bool held = false;
    };

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrameUpdate() override;
    void CountShot(Side side);
    void CountGoal(Side scorer);
    bool AimedAtGoal(Side side, glm::vec3 from, glm::vec3 velocity) const;

    std::vector<Rod> rods_;
    engine::Rigidbody* ball_ = nullptr;
    std::array<float, 2> goalX_{-0.6f, 0.6f}; // where each side's goal mouth lies along x
    std::array<SideFigures, 2> sides_{};
    std::array<int, 2> scoreSeen_{};
    Shot lastShot_;
    Goal lastGoal_;
    bool shotSinceGoal_ = false;
    // The last time a rod let go, shot or not: a goal's speed and whose goal it was.
    struct Release {
        Side side = Side::BLUE;
        float speed = 0.0f;
    } lastRelease_;
    bool releaseSinceGoal_ = false;
};

} // namespace game
