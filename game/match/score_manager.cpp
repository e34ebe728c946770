/*
 * Runs a match from its start to the return to the menu, mostly as sequences that wait between
 * steps. A goal raises the score and then leads either to the next ball or to an end routine,
 * whose last step sets a waiting flag that the frame update answers with a touch. The cube lists
 * filled by Initialize decide the goal limits, so it has to run before any goal counts. Rod touch
 * and the shake menu hang on static switches that the end of a match locks and the start sequences
 * release.
 */
#include "game/match/score_manager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/mesh_collider.h"
#include "game/control/static_methods.h"
#include "game/control/touch_manager.h"
#include "game/match/countdown.h"
#include "game/match/score_cube.h"
#include "game/match/shaker.h"
#include "game/menu/angular_swing.h"
#include "game/play/ai_rod.h"
#include "game/play/ball_script.h"
#include "game/play/haptic_pulse.h"
#include "game/presentation/lose_text.h"
#include "game/presentation/music_switch.h"
#include "game/presentation/new_image_fader.h"
#include "game/presentation/texture_changer.h"
#include "game/presentation/win_text.h"

namespace game {

int ScoreManager::numberOfBeatedLevels = 0;
std::array<bool, 3> ScoreManager::wonThisLevel_{};

namespace {

constexpr int kLevelCount = 3;
constexpr float kStartFadeSeconds = 2.0f;

// Fills cubes and their ScoreCube components in list order; false at the first object
// without one.
bool FindCubes(const engine::Scene& scene, std::string_view tag,
               std::vector<engine::SceneObject*>& objects, std::vector<ScoreCube*>& cubes) {
    objects = scene.FindAllWithTag(tag);
    // Starts from an empty list, so a second Initialize does not enter the cubes twice.
    cubes.clear();
    for (engine::SceneObject* object : objects) {
        ScoreCube* cube = object->GetComponent<ScoreCube>();
        if (!cube) {
            return false;
        }
        cubes.push_back(cube);
    }
    return true;
}

void SetActive(engine::SceneObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

} // namespace

int ScoreManager::Initialize() {
    const engine::Scene& scene = GetScene();
    opponentRods_ = scene.FindAllWithTag("OpponentRod");
    playerRods_ = scene.FindAllWithTag("PlayerRod");
    // The red side comes first: if it fails, the blue cubes are not looked up at all.
    if (!FindCubes(scene, "LittleRedCube", littleRedCubes_, redScoreCubes_) ||
        !FindCubes(scene, "LittleBlueCube", littleBlueCubes_, blueScoreCubes_)) {
        return -1;
    }
    return 0;
}

// Works on either side's score through the reference. The cube whose number equals the new score
// moves, so the first goal, 0 to 1, moves cube 1; a score that no cube carries moves none.
void ScoreManager::ScoreUp(int& score, const std::vector<ScoreCube*>& cubes) {
    score += 1;
    PulseFor(GetScene(), HapticMoment::Goal);
    for (ScoreCube* cube : cubes) {
        if (cube->cubeNumber == score) {
            cube->StartSequence(cube->Move());
        }
    }
}

void ScoreManager::ScoreUpPlayer() {
    ScoreUp(scorePlayer, blueScoreCubes_);
    // The limit is the number of blue cubes: with five of them, goals one to four prepare another
    // ball and the fifth ends the match.
    if (scorePlayer != static_cast<int>(blueScoreCubes_.size())) {
        StartSequence(PrepareForNextBall());
        return;
    }
    const int level = static_cast<int>(currentLevel);
    // A level adds to the count once per run, so winning the same one again unlocks nothing
    // further. Matches between two people do not count.
    if (isSingleplayer && level >= 0 && level < kLevelCount && !wonThisLevel_[level]) {
        numberOfBeatedLevels += 1;
        wonThisLevel_[level] = true;
    }
    StartEndOfMatchRoutine(Winner::PLAYER);
}

void ScoreManager::ScoreUpOpponent() {
    ScoreUp(scoreOpponent, redScoreCubes_);
    if (scoreOpponent != static_cast<int>(redScoreCubes_.size())) {
        StartSequence(PrepareForNextBall());
        return;
    }
    StartEndOfMatchRoutine(Winner::OPPONENT);
}

void ScoreManager::StartEndOfMatchRoutine(Winner winner) {
    if (isSingleplayer) {
        StartSequence(EndOfMatchRoutine(winner));
    } else {
        StartSequence(EndOfMultiplayerMatchRoutine(winner));
    }
}

// A plane disables its own collider when the ball enters. All listed planes are enabled again
// here, whichever one was hit.
void ScoreManager::ArmGoalPlanes() {
    for (engine::MeshCollider* collider : scoreUpPlaneColliders) {
        if (collider) {
            collider->SetEnabled(true);
        }
    }
}

engine::Sequence ScoreManager::PrepareForNextBall() {
    // During this wait the plane that was hit stays disabled, so the ball lying in the goal cannot
    // score again. Arming therefore comes after the ball has been made idle.
    co_await engine::WaitSeconds{ballScript ? ballScript->waitBeforeMakeBallIdle : 0.0f};
    if (ballScript) {
        ballScript->MakeBallIdle();
    }
    ArmGoalPlanes();
    if (countdown) {
        countdown->StartCountDown();
    }
}

void ScoreManager::HideToSubmenuButton() {
    if (engine::SceneObject* button = GetScene().Find("ToSubmenu")) {
        button->SetActive(false);
    } else {
        engine::Log::Info(Name() + " Object \"To Submenu\" not found");
    }
    // Both switches are static and outlast this match; they stay this way until one of the start
    // sequences turns them back.
    TouchManager::areRodsTouchable = false;
    Shaker::isSubmenuAppearenceBlocked = true;
}

// The one place a match's result comes up: the table dims, the result text grows and
// the final score shows with it.
void ScoreManager::ShowResult(WIN_Text* win, LOSE_Text* lose) {
    newImageFader::FadeIn();
    if (win) {
        win->StartWinAnimation();
    }
    if (lose) {
        lose->StartAnimation();
    }
    // Comes up before MatchResultShown does, which turns true only after timeBeforeMenuAppears has
    // passed as well.
    resultOnScreen_ = true;
}

// With the default delays the text appears one second after the deciding goal and the flag is set
// after two. Touches before then are ignored, because AcceptingTouch looks at the flag first.
engine::Sequence ScoreManager::EndOfMatchRoutine(Winner winner) {
    HideToSubmenuButton();
    co_await engine::WaitSeconds{timeBeforeWINTextAppears};
    ShowResult(winner == Winner::PLAYER ? winText : nullptr,
               winner == Winner::OPPONENT ? loseText : nullptr);
    co_await engine::WaitSeconds{timeBeforeMenuAppears};
    engine::Log::Info("wonMatches: " + std::to_string(numberOfBeatedLevels));
    isWaitingForAcceptMatchResultTouchSinglePlayer = true;
}

engine::Sequence ScoreManager::EndOfMultiplayerMatchRoutine(Winner winner) {
    HideToSubmenuButton();
    co_await engine::WaitSeconds{timeBeforeWINTextAppears};
    // Done here because the touch that ends a two-player match does not go through LeaveMatch,
    // which centres the rods on the other way back to the menu.
    ResetRodPositions();
    ShowResult(winner == Winner::OPPONENT ? redWinText : blueWinText, nullptr);
    co_await engine::WaitSeconds{timeBeforeMenuAppears};
    isWaitingForAcceptMatchResultTouchMultiplayer = true;
}

void ScoreManager::ResetRodPositions() {
    for (const auto* rods : {&opponentRods_, &playerRods_}) {
        for (engine::SceneObject* rod : *rods) {
            glm::vec3 position = rod->GetTransform().Position();
            // Only z is changed, so each rod slides back to the middle and keeps its place along
            // the table.
            position.z = 0.0f;
            rod->GetTransform().SetPosition(position);
        }
    }
}

void ScoreManager::StopDefenseBehaviours() {
    for (engine::SceneObject* rod : opponentRods_) {
        if (AiRod* ai = rod->GetComponent<AiRod>()) {
            ai->myDefenseBehaviour = AiRod::DefenseBehaviour::None;
        }
    }
}

// StartNewGame takes its own index and leaves currentLevel alone. A caller starting another level
// has to set it here too, or a win is credited to the level still stored.
void ScoreManager::ChangeCurrentLevel(int levelIndex) {
    if (levelIndex >= 0 && levelIndex < kLevelCount) {
        currentLevel = static_cast<Level>(levelIndex);
    }
}

void ScoreManager::StartNewGame(int levelIndex) {
    StartSequence(StartNewGaammme(levelIndex));
}

void ScoreManager::StartNewGameForTheFirstTime() {
    StartSequence(StartNewGaammmeForTheFirstTime());
}

// The last step of both starts. The countdown request relies on LeaveMenu having lifted the block
// that LeaveMatch sets.
void ScoreManager::HandOverToCountdown() {
    if (ballScript) {
        ballScript->MakeBallIdle();
    }
    ArmGoalPlanes();
    SetActive(toSubmenuButton, true);
    if (countdown) {
        countdown->StartCountDown();
    }
}

namespace {

// Leaves the menu: the computer rods play and counts may start again.
void LeaveMenu(const engine::Scene& scene) {
    for (engine::SceneObject* rod : scene.FindAllWithTag("OpponentRod")) {
        if (AiRod* ai = rod->GetComponent<AiRod>()) {
            ai->isMainmenuActive = false;
        }
    }
    Countdown::UnblockCountdown();
}

} // namespace

// The reset and the new look fall between the two waits, after the full-dark overlay was requested
// and before it is released. The countdown is requested four seconds after the start, 2 + 2.
engine::Sequence ScoreManager::StartNewGaammme(int levelIndex) {
    LeaveMenu(GetScene());
    newImageFader::FadeInFullDark();
    co_await engine::WaitSeconds{kStartFadeSeconds};
    // The last match's result, or the in-match menu, left the table dimmed; the new
    // match starts on a clear one.
    newImageFader::FadeOut();
    // The pole colours are numbered one higher than the levels: level 0 passes 1 and level 2
    // passes 3.
    StaticMethods::ChangeAllPolesIdleColors(levelIndex + 1);
    TouchManager::areRodsTouchable = true;
    Shaker::isSubmenuAppearenceBlocked = false;
    scorePlayer = 0;
    scoreOpponent = 0;
    resultOnScreen_ = false;
    // Score and cubes go back together, since ScoreUp moves only the cube of the new score and
    // would not correct a display left over from the last match.
    for (const auto* cubes : {&blueScoreCubes_, &redScoreCubes_}) {
        for (ScoreCube* cube : *cubes) {
            cube->GetTransform().SetPosition(cube->StartPos());
        }
    }
    // With an index outside 0 to 2 the match still starts afresh, but keeps the present textures
    // and music.
    if (levelIndex >= 0 && levelIndex < kLevelCount) {
        if (levelIndex == 1) {
            engine::Log::Info("ITS LEVEL INDEX 1 YWEEEEIII");
        }
        ApplyLevelLook(levelIndex);
    }
    newImageFader::FadeOutFullDark();
    co_await engine::WaitSeconds{kStartFadeSeconds};
    HandOverToCountdown();
}

// Needs an index of at least 0, which the caller has checked; only the upper end is compared with
// the track list here.
void ScoreManager::ApplyLevelLook(int levelIndex) {
    for (engine::SceneObject* object : textureObjects) {
        if (TextureChanger* changer = object ? object->GetComponent<TextureChanger>() : nullptr) {
            changer->ChangeTexTo(levelIndex);
        }
    }
    // Every track is stopped first, so the last level's music does not run on under the new one.
    for (engine::AudioSource* source : musicSources) {
        if (source) {
            source->Stop();
        }
    }
    if (!musicSwitch) {
        return;
    }
    if (musicSwitch->music_on && levelIndex < static_cast<int>(musicSources.size()) &&
        musicSources[levelIndex]) {
        musicSources[levelIndex]->Play();
    }
    // Stored even when the music is off and nothing was started, so the switch holds the level now
    // being played.
    musicSwitch->currentLevelIndex = levelIndex;
}

engine::Sequence ScoreManager::StartNewGaammmeForTheFirstTime() {
    LeaveMenu(GetScene());
    // A shake on the start screen dimmed the table behind its picture.
    newImageFader::FadeOut();
    TouchManager::areRodsTouchable = true;
    Shaker::isSubmenuAppearenceBlocked = false;
    co_await engine::WaitSeconds{kStartFadeSeconds};
    HandOverToCountdown();
}

void ScoreManager::ShowMenuButtons() {
    if (startMenu) {
        startMenu->Prepare();
    }
    SetActive(singleplayerButton, true);
    SetActive(multiplayerButton, true);
    // No level beaten shows button 0, one beaten shows 0 and 1; three beaten is capped at 2, the
    // last index. Buttons are only switched on here, none is hidden.
    const int unlocked = std::min(numberOfBeatedLevels, kLevelCount - 1);
    for (int i = 0; i <= unlocked && i < static_cast<int>(loadLevelButtons.size()); ++i) {
        SetActive(loadLevelButtons[i], true);
    }
    SetActive(privacyPolicyButton, true);
    SetActive(inGameMenuButton, false);
    if (startMenu) {
        // Comes last because the loop above settles which level buttons are active.
        startMenu->CentreLevelRow();
    }
}

// Ends all four texts, so callers need not know who won or which kind of match it was.
void ScoreManager::EndResultTexts() {
    if (winText) {
        winText->EndWinAnimation();
    }
    if (loseText) {
        loseText->EndAnimation();
    }
    if (redWinText) {
        redWinText->EndWinAnimation();
    }
    if (blueWinText) {
        blueWinText->EndWinAnimation();
    }
}

// The scores and cubes are left as they stand; StartNewGaammme resets them.
void ScoreManager::LeaveMatch() {
    isWaitingForAcceptMatchResultTouchSinglePlayer = false;
    isWaitingForAcceptMatchResultTouchMultiplayer = false;
    resultOnScreen_ = false;
    resultSeen_ = false;
    // A start, next ball or end routine still waiting would otherwise resume over the menu and
    // request a countdown or set a waiting flag again.
    StopAllSequences();
    Countdown::BlockCountdown();
    if (ballScript) {
        ballScript->MakeBallIdle();
    }
    TouchManager::areRodsTouchable = false;
    Shaker::isSubmenuAppearenceBlocked = true;
    for (engine::SceneObject* rod : opponentRods_) {
        if (AiRod* ai = rod->GetComponent<AiRod>()) {
            // LeaveMenu clears only isMainmenuActive, so a submenu flag left set here would carry
            // over into the next match.
            ai->isSubmenuActive = false;
            ai->isMainmenuActive = true;
        }
    }
    // Leaving from a paused match would otherwise take the pause into the menu.
    GetScene().SetPaused(false);
    ResetRodPositions();
    StopDefenseBehaviours();
    EndResultTexts();
    AngularSwing::ChangeSwingingStatus(true);
}

void ScoreManager::StopLevelStartMainMenu() {
    LeaveMatch();
    ShowMenuButtons();
}

// Only a finger that comes down once the result and its score have been drawn answers
// it: a tap meant for the match, or a finger left on the glass, does not.
bool ScoreManager::AcceptingTouch() {
    if (!MatchResultShown()) {
        return false;
    }
    // The first frame that finds the result waiting only notes it and drops its touches; the next
    // frame is the earliest that can answer.
    if (!resultSeen_) {
        resultSeen_ = true;
        return false;
    }
    const auto& touches = GetScene().Input().touches;
    return std::any_of(touches.begin(), touches.end(), [](const engine::Touch& touch) {
        return touch.phase == engine::TouchPhase::Began;
    });
}

void ScoreManager::OnFrameUpdate() {
    if (!AcceptingTouch()) {
        return;
    }
    // The two-player routine set this flag as its last step, so no sequence of its own is left to
    // stop.
    if (isWaitingForAcceptMatchResultTouchMultiplayer) {
        isWaitingForAcceptMatchResultTouchMultiplayer = false;
        resultOnScreen_ = false;
        resultSeen_ = false;
        ShowMenuButtons();
        AngularSwing::ChangeSwingingStatus(true);
        EndResultTexts();
    }
    if (isWaitingForAcceptMatchResultTouchSinglePlayer) {
        // LeaveMatch, called from here, clears the flag; left set, it would let every later touch
        // bring up the menu again.
        StopLevelStartMainMenu();
    }
}

} // namespace game
