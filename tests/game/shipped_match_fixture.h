#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/frame_drawer.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/offscreen_context.h"
#include "engine/ui/text.h"
#include "game/match/score_cube.h"
#include "game/match/score_manager.h"
#include "game/play/ai_rod.h"
#include "game/play/catch_and_shoot.h"
#include "game/presentation/new_image_fader.h"
#include "game/presentation/win_text.h"
#include "game/replay/goal_replay.h"
#include "game_fixture.h"
#include "tests/engine/render_gl_driver_leaks.h"

namespace game::testing {

// The shipped scene from the start screen to the end of a match and into the next game,
// with clicks and touches through the real input path.
class ShippedMatchTest : public GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
        for (const char* clip : {"musicStartLevel", "musicEgypt", "musicArtsy"}) {
            scene->System<engine::AudioSystem>().Clips().Add(
                clip, engine::AudioClip(std::vector<float>(100000, 0.0f), 1000));
        }
        ReplaysOff();
        Frame();
    }

    // These tests time the match flow in game time; a goal's replay holds the match and
    // adds frames of its own (tested on its own), so they play without it.
    void ReplaysOff() {
        for (engine::SceneObject* table : scene->FindAllWithTag("FootballTable")) {
            if (auto* replay = table->GetComponent<GoalReplay>()) {
                replay->SetEnabled(false);
            }
        }
    }

    ScoreManager& Manager() { return Get<ScoreManager>("FootballTable"); }
    // The idle ball of this table waits hidden.
    bool BallIdle() { return !Get<engine::Renderer>("FootballTable/Ball").Visible(); }
    bool Active(std::string_view path) { return Object(path).ActiveInHierarchy(); }
    void Click(glm::vec2 pixel) {
        fingers.FingerDown(0, pixel);
        Frame();
        fingers.FingerUp(0);
        Frame();
    }
    // Runs frames until the condition holds, at most the given time; false if it never did.
    template <class F> bool RunUntil(F&& done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }
    // The numbers the countdown shows until the ball is thrown in, each once.
    std::vector<std::string> CountUntilThrowIn() {
        std::vector<std::string> shown;
        const auto& label = Get<engine::Text>("FootballTable/UI/Countdown");
        RunUntil(
            [&] {
                if (label.FontSize() > 0 && (shown.empty() || shown.back() != label.GetText())) {
                    shown.push_back(label.GetText());
                }
                return !BallIdle();
            },
            8.0f);
        return shown;
    }
    // A placed shot: the ball laid before the middle striker, which catches it and shoots
    // it past the red goalkeeper into the red goal.
    void ShootIntoTheRedGoal() {
        Seconds(0.5f); // lets the thrown-in ball land on the table top
        auto& ball = Get<engine::Rigidbody>("FootballTable/Ball");
        auto& striker = Get<CatchAndShoot>("FootballTable/Rods/Striker");
        ball.SetPosition({0.232f, 0.8425f, 0.0f});
        ball.SetVelocity(glm::vec3(0.0f));
        ASSERT_TRUE(RunUntil([&] { return striker.ballCatched; }, 1.0f)) << "no catch";
        Seconds(0.3f); // the catch must settle before a shot
        striker.Shoot(glm::normalize(glm::vec3(0.395f, 0.0f, 0.06f)) * 0.06f, false);
    }
    std::vector<ScoreCube*> BlueCubes() {
        std::vector<ScoreCube*> cubes;
        for (int i = 1; i <= 5; ++i) {
            cubes.push_back(
                &Get<ScoreCube>("FootballTable/ScoreCubes/LittleBlueCube" + std::to_string(i)));
        }
        return cubes;
    }
    engine::Color PoleColor(std::string_view rod) {
        return Get<engine::Renderer>("FootballTable/Rods/" + std::string(rod) + "/Pole")
            .GetMaterial()
            .GetColor();
    }
    using Numbers = std::vector<std::string>;

    // The computer's rods stand aside: such a match checks the flow, not the opponent.
    void StandComputerRodsAside() {
        for (engine::SceneObject* rod : scene->FindAllWithTag("OpponentRod")) {
            rod->GetComponent<AiRod>()->SetEnabled(false);
        }
    }
    // Scores the player's five goals and waits for the result to be shown.
    void WinTheMatch() {
        for (int goal = Manager().scorePlayer + 1; goal <= 5; ++goal) {
            ASSERT_NO_FATAL_FAILURE(ShootIntoTheRedGoal()) << goal;
            ASSERT_TRUE(RunUntil([&] { return Manager().scorePlayer == goal; }, 1.0f)) << goal;
            if (goal < 5) {
                ASSERT_TRUE(RunUntil([&] { return BallIdle(); }, 3.0f)) << goal;
                ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"})) << goal;
            }
        }
        ASSERT_TRUE(RunUntil(
            [&] { return Manager().isWaitingForAcceptMatchResultTouchSinglePlayer; }, 5.0f));
        Frame(); // the result with its score and hint is drawn: a touch may answer it
    }
    // The frame as the player sees it, table and widgets, drawn offscreen at the screen's
    // size; empty (with a failure) when no OpenGL context can be had.
    engine::RgbaImage DrawFrame() {
        const glm::ivec2 size(scene->Input().screenSize);
        engine::OffscreenContext::Result offscreen = engine::OffscreenContext::Create(size);
        if (!offscreen.context) {
            ADD_FAILURE() << "no offscreen OpenGL context: " << offscreen.error;
            return {};
        }
        engine::fixtures::KeepGlDriversLoaded();
        std::string error;
        const std::unique_ptr<app::FrameDrawer> drawer = app::FrameDrawer::Create(error);
        if (!drawer) {
            ADD_FAILURE() << error;
            return {};
        }
        drawer->Draw(*scene, size);
        return drawer->ReadPixels();
    }
};

} // namespace game::testing
