#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/physics/mesh_collider.h"
#include "game/match/countdown.h"
#include "game/match/score_cube.h"
#include "game/menu/start_menu.h"
#include "game/play/ball_script.h"
#include "game/presentation/lose_text.h"
#include "game/presentation/music_switch.h"
#include "game/presentation/win_text.h"

namespace game {

// The referee of a match; sits on the table root. Counts goals on the score cubes,
// prepares each next ball, ends the match at a side's goal limit (its number of cubes),
// starts games on a level and brings the menu back after a match.
class ScoreManager : public engine::Component {
public:
    enum class Winner : std::int32_t { PLAYER = 0, OPPONENT = 1 };
    enum class Level : std::int32_t { STARTLEVEL = 0, EGYPT = 1, ARTSY = 2 };

    // How many different levels the player has won in this run of the program.
    static int numberOfBeatedLevels;

    int scorePlayer = 0;
    int scoreOpponent = 0;
    engine::SceneObject* toSubmenuButton = nullptr;
    float timeBeforeWINTextAppears = 1.0f; // seconds
    float timeBeforeMenuAppears = 1.0f;    // seconds
    bool isSingleplayer = true;
    // Indexed by level.
    std::vector<engine::SceneObject*> loadLevelButtons;
    engine::SceneObject* multiplayerButton = nullptr;
    engine::SceneObject* singleplayerButton = nullptr;
    engine::SceneObject* privacyPolicyButton = nullptr;
    engine::SceneObject* inGameMenuButton = nullptr;
    BallScript* ballScript = nullptr;
    Countdown* countdown = nullptr;
    std::vector<engine::MeshCollider*> scoreUpPlaneColliders;
    WIN_Text* winText = nullptr;
    LOSE_Text* loseText = nullptr;
    WIN_Text* redWinText = nullptr;
    WIN_Text* blueWinText = nullptr;
    // Objects with a TextureChanger, and one music track per level index.
    std::vector<engine::SceneObject*> textureObjects;
    std::vector<engine::AudioSource*> musicSources;
    MusicSwitch* musicSwitch = nullptr;
    // Puts the start menu back whole on every return to it.
    StartMenu* startMenu = nullptr;
    Level currentLevel = Level::STARTLEVEL;
    bool isWaitingForAcceptMatchResultTouchMultiplayer = false;
    bool isWaitingForAcceptMatchResultTouchSinglePlayer = false;

    // Finds the rods and both sides' score cubes. 0 on success; -1 when a cube has no
    // ScoreCube (the cube lists stay partly filled). The won levels live for the run,
    // whichever table is built.
    int Initialize();

    // A goal of that side: moves the cube of the new score, then prepares the next ball
    // or, at the side's goal limit, ends the match.
    void ScoreUpPlayer();
    void ScoreUpOpponent();
    void StartEndOfMatchRoutine(Winner winner);
    // The end of a match: rods untouchable, overlay, result text, then the wait for the
    // accepting touch. Start them on this component.
    engine::Sequence EndOfMatchRoutine(Winner winner);
    engine::Sequence EndOfMultiplayerMatchRoutine(Winner winner);
    // Waits the ball's waitBeforeMakeBallIdle, makes it idle, arms both goal planes and
    // requests the countdown. Start it on this component.
    engine::Sequence PrepareForNextBall();
    // Centres every rod across the table.
    void ResetRodPositions();
    void StopDefenseBehaviours();

    // Level 0..2; anything else is ignored.
    void ChangeCurrentLevel(int levelIndex);
    // The full game start on a level: overlay, pole colours, score and cube reset, the
    // level's textures and music, then the countdown. Does not change currentLevel.
    void StartNewGame(int levelIndex);
    // The short first start: no overlay, no theming, no reset.
    void StartNewGameForTheFirstTime();
    engine::Sequence StartNewGaammme(int levelIndex);
    engine::Sequence StartNewGaammmeForTheFirstTime();
    // Back to the start menu from anywhere (after a match, mid-match, from a paused one):
    // LeaveMatch, then the menu whole and bright.
    void StopLevelStartMainMenu();
    // Ends whatever the match has under way (a start, the next ball, its end, a pause)
    // and readies the table for the menu: no count, an idle ball, untouchable centred
    // rods, computer rods in menu mode, the result texts going.
    void LeaveMatch();

    // A match of either kind has ended and its result waits for a touch.
    bool MatchResultShown() const {
        return isWaitingForAcceptMatchResultTouchSinglePlayer ||
               isWaitingForAcceptMatchResultTouchMultiplayer;
    }
    // The result text and the final score are on screen.
    bool ResultOnScreen() const { return resultOnScreen_; }
    static bool WonThisLevel(Level level) { return wonThisLevel_[static_cast<int>(level)]; }
    // Counts every level as won; numberOfBeatedLevels is left to the caller.
    static void MarkEveryLevelWon() { wonThisLevel_.fill(true); }
    // Program start: no level won.
    static void ForgetWonLevels() { wonThisLevel_.fill(false); }
    // The player's goal limit.
    int BlueScoreCubeCount() const { return static_cast<int>(blueScoreCubes_.size()); }

    template <class R> static void Reflect(R& r) {
        r.template Enum<Winner>({{"PLAYER", Winner::PLAYER}, {"OPPONENT", Winner::OPPONENT}});
        r.template Enum<Level>(
            {{"STARTLEVEL", Level::STARTLEVEL}, {"EGYPT", Level::EGYPT}, {"ARTSY", Level::ARTSY}});
        r.Field("scorePlayer", &ScoreManager::scorePlayer);
        r.Field("scoreOpponent", &ScoreManager::scoreOpponent);
        r.State("opponentRods", &ScoreManager::opponentRods_);
        r.State("playerRods", &ScoreManager::playerRods_);
        r.State("littleBlueCubes", &ScoreManager::littleBlueCubes_);
        r.State("littleRedCubes", &ScoreManager::littleRedCubes_);
        r.State("blueScoreCubes", &ScoreManager::blueScoreCubes_);
        r.State("redScoreCubes", &ScoreManager::redScoreCubes_);
        r.Field("toSubmenuButton", &ScoreManager::toSubmenuButton);
        r.Field("timeBeforeWINTextAppears", &ScoreManager::timeBeforeWINTextAppears);
        r.Field("timeBeforeMenuAppears", &ScoreManager::timeBeforeMenuAppears);
        r.Field("isSingleplayer", &ScoreManager::isSingleplayer);
        r.Field("loadLevelButtons", &ScoreManager::loadLevelButtons);
        r.Field("multiplayerButton", &ScoreManager::multiplayerButton);
        r.Field("singleplayerButton", &ScoreManager::singleplayerButton);
        r.Field("privacyPolicyButton", &ScoreManager::privacyPolicyButton);
        r.Field("inGameMenuButton", &ScoreManager::inGameMenuButton);
        r.Field("ballScript", &ScoreManager::ballScript);
        r.Field("countdown", &ScoreManager::countdown);
        r.Field("scoreUpPlaneColliders", &ScoreManager::scoreUpPlaneColliders);
        r.Field("winText", &ScoreManager::winText);
        r.Field("loseText", &ScoreManager::loseText);
        r.Field("redWinText", &ScoreManager::redWinText);
        r.Field("blueWinText", &ScoreManager::blueWinText);
        r.Field("textureObjects", &ScoreManager::textureObjects);
        r.Field("musicSources", &ScoreManager::musicSources);
        r.Field("musicSwitch", &ScoreManager::musicSwitch);
        r.Field("startMenu", &ScoreManager::startMenu);
        r.Field("currentLevel", &ScoreManager::currentLevel);
        r.Field("isWaitingForAcceptMatchResultTouchMultiplayer",
                &ScoreManager::isWaitingForAcceptMatchResultTouchMultiplayer);
        r.Field("isWaitingForAcceptMatchResultTouchSinglePlayer",
                &ScoreManager::isWaitingForAcceptMatchResultTouchSinglePlayer);
        r.Operation("ChangeCurrentLevel", &ScoreManager::ChangeCurrentLevel);
        r.Operation("StartNewGame", &ScoreManager::StartNewGame);
        r.Operation("StartNewGameForTheFirstTime", &ScoreManager::StartNewGameForTheFirstTime);
        r.Operation("StopLevelStartMainMenu", &ScoreManager::StopLevelStartMainMenu);
        r.Operation("ResetRodPositions", &ScoreManager::ResetRodPositions);
        r.Operation("StopDefenseBehaviours", &ScoreManager::StopDefenseBehaviours);
    }

private:
    void OnFrameUpdate() override;
    void ScoreUp(int& score, const std::vector<ScoreCube*>& cubes);
    void HideToSubmenuButton();
    void ArmGoalPlanes();
    void HandOverToCountdown();
    void ShowMenuButtons();
    void EndResultTexts();
    void ApplyLevelLook(int levelIndex);
    void ShowResult(WIN_Text* win, LOSE_Text* lose);
    bool AcceptingTouch();

    std::vector<engine::SceneObject*> opponentRods_;
    std::vector<engine::SceneObject*> playerRods_;
    std::vector<engine::SceneObject*> littleBlueCubes_;
    std::vector<engine::SceneObject*> littleRedCubes_;
    std::vector<ScoreCube*> blueScoreCubes_;
    std::vector<ScoreCube*> redScoreCubes_;
    // One flag per level, for the run like numberOfBeatedLevels.
    static std::array<bool, 3> wonThisLevel_;
    bool resultOnScreen_ = false;
    // The result has been drawn at least once, so a touch from now on answers it.
    bool resultSeen_ = false;
};

} // namespace game
