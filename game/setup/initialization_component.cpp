/*
 * Brings a table up in one pass from its root. The parts are looked up by tag below the owner, by
 * object name in the scene, or by component type, and are then told to initialize themselves.
 * Required steps form one chain that a false result cuts short; the score manager, the ball's
 * sound and the opponent's hands only log their failures. Rod lists gathered by the player step
 * are reused by the opponent step, so the two must keep their order. Walls come last, after the
 * other steps.
 */
#include "game/setup/initialization_component.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/ai/opponents_hands_positions.h"
#include "game/ball/ball_accelerator.h"
#include "game/ball/wall_script.h"
#include "game/base/hierarchy.h"
#include "game/base/lookup.h"
#include "game/camera/camera_movement.h"
#include "game/camera/camera_position_changer.h"
#include "game/camera/camera_restriction.h"
#include "game/camera/tabletop_script.h"
#include "game/control/touch_manager.h"
#include "game/match/score_manager.h"
#include "game/match/score_up_plane_script.h"
#include "game/play/ai_rod.h"
#include "game/play/ball_audio_script.h"
#include "game/play/ball_script.h"
#include "game/play/catch_and_shoot.h"
#include "game/play/little_man_script.h"
#include "game/play/pole_color_component.h"
#include "game/play/rod_control.h"
#include "game/setup/behaviour_table_check.h"

namespace game {

namespace {

using engine::Log;

// Initializes every figure below the rod, in search order, with the table's opponent rods.
void InitializeFigures(const engine::SceneObject& rod,
                       const std::vector<engine::SceneObject*>& opponentRods) {
    for (LittleManScript* figure : rod.GetComponentsInChildren<LittleManScript>()) {
        figure->Initialize(opponentRods);
    }
}

} // namespace

void InitializationComponent::InitializeNewTable() {
    WarnAboutSharedNames(GetScene());
    CheckBehaviourTable(Owner());
    InitializeScoreManager();
    // The bring-up stops at the first step that finds the table broken.
    const bool complete = InitializeTouchManager() && InitializePlayerRods() &&
                          InitializeOpponentRods() && InitializeGoalPlanes() && InitializeBall() &&
                          InitializeCamera() && InitializeAccelerators() &&
                          InitializePositionChangers();
    if (!complete) {
        Log::Error(Name() + ": table initialization stopped");
        return;
    }
    // Reached only with the whole chain complete; a failure in either of these two calls is logged
    // inside them and does not hold back the walls.
    InitializeBallAudio();
    InitializeOpponentsHands();
    if (!InitializeWalls()) {
        Log::Error(Name() + ": table initialization stopped");
    }
}

void InitializationComponent::InitializeScoreManager() {
    // Looked for on this component's own object. Neither a missing manager nor a result of -1
    // stops the bring-up, which is why this step returns nothing.
    ScoreManager* scoreManager = GetComponent<ScoreManager>();
    if (!scoreManager) {
        Log::Info(Name() + " no ScoreManager attached");
    } else if (scoreManager->Initialize() == -1) {
        Log::Info(Name() +
                  " ScoreManager Initialization failed or there may be no red or blue cubes");
    }
}

bool InitializationComponent::InitializeTouchManager() {
    TouchManager* touchManager = GetComponent<TouchManager>();
    if (!touchManager) {
        return ReportMissing(*this, "TouchManager");
    }
    // The camera is assigned before the rods are searched; without it the method returns early and
    // the touch manager's lists are not built here.
    touchManager->myCamera = FindComponent<engine::Camera>(GetScene(), "Main Camera");
    if (!touchManager->myCamera) {
        return ReportMissing(*this, "Camera of \"Main Camera\"");
    }
    touchManager->FindRodsAndMakeListsOfTheirComponents();
    return true;
}

// Gathers both sides before touching a rod, since the player's figures are also handed the
// opponent's rods. Each player rod must carry a RodControl and a CatchAndShoot and have a
// PoleColorComponent in its hierarchy; the first one missing or failing returns false, leaving the
// rods after it uninitialized. With no active rod tagged PlayerRod the loop does not run and the
// step succeeds.
bool InitializationComponent::InitializePlayerRods() {
    playerRods_ = ActiveWithTagBelow(Owner(), "PlayerRod");
    opponentRods_ = ActiveWithTagBelow(Owner(), "OpponentRod");
    for (engine::SceneObject* rod : playerRods_) {
        RodControl* rodControl = rod->GetComponent<RodControl>();
        if (!rodControl) {
            return ReportMissing(*this, "RodControl of " + rod->Name());
        }
        if (!rodControl->InitializeRodControl()) {
            return false;
        }
        CatchAndShoot* catchAndShoot = rod->GetComponent<CatchAndShoot>();
        if (!catchAndShoot) {
            return ReportMissing(*this, "CatchAndShoot of " + rod->Name());
        }
        if (!catchAndShoot->Initialize()) {
            return false;
        }
        PoleColorComponent* pole = rod->GetComponentInChildren<PoleColorComponent>();
        if (!pole) {
            return ReportMissing(*this, "PoleColorComponent below " + rod->Name());
        }
        if (!pole->initialize()) {
            return false;
        }
        InitializeFigures(*rod, opponentRods_);
    }
    return true;
}

// Looser than the player's step: a missing component is passed over, with a log line for
// CatchAndShoot and PoleColorComponent, but one that is present and fails still ends the bring-up.
// Relies on opponentRods_ as InitializePlayerRods left it.
bool InitializationComponent::InitializeOpponentRods() {
    for (engine::SceneObject* rod : opponentRods_) {
        if (RodControl* rodControl = rod->GetComponent<RodControl>()) {
            if (!rodControl->InitializeRodControl()) {
                return false;
            }
        }
        if (AiRod* aiRod = rod->GetComponent<AiRod>()) {
            if (!aiRod->Initialize()) {
                return false;
            }
        }
        if (CatchAndShoot* catchAndShoot = rod->GetComponent<CatchAndShoot>()) {
            if (!catchAndShoot->Initialize()) {
                return false;
            }
        } else {
            Log::Info(rod->Name() + " has no CatchAndShoot Component");
        }
        if (PoleColorComponent* pole = rod->GetComponentInChildren<PoleColorComponent>()) {
            if (!pole->initialize()) {
                return false;
            }
        } else {
            Log::Info(rod->Name() + " has no PoleColorComponent in Children");
        }
        InitializeFigures(*rod, opponentRods_);
    }
    return true;
}

bool InitializationComponent::InitializeGoalPlanes() {
    scoreUpPlanes_ = ActiveWithTagBelow(Owner(), "ScoreUpPlane");
    for (engine::SceneObject* plane : scoreUpPlanes_) {
        ScoreUpPlaneScript* script = plane->GetComponent<ScoreUpPlaneScript>();
        if (!script) {
            return ReportMissing(*this, "ScoreUpPlaneScript of " + plane->Path());
        }
        if (!script->Initialize()) {
            return false;
        }
    }
    return true;
}

bool InitializationComponent::InitializeBall() {
    BallScript* ball = FindComponent<BallScript>(GetScene(), "Ball");
    if (!ball) {
        return ReportMissing(*this, "BallScript of Ball");
    }
    return ball->Initialize(throwInForce, autoThrowIn, ballStartsKinematic);
}

bool InitializationComponent::InitializeCamera() {
    const engine::Scene& scene = GetScene();
    CameraMovement* cameraMovement = FindComponent<CameraMovement>(scene, "Main Camera");
    if (!cameraMovement) {
        return ReportMissing(*this, "CameraMovement of \"Main Camera\"");
    }
    cameraMovement->Initialize();
    // The restriction area is optional as an object, but once it exists it must carry a
    // CameraRestriction that initializes. Its absence is logged and the tabletop step still
    // follows.
    if (engine::SceneObject* area = scene.Find("CameraRestrictionArea")) {
        CameraRestriction* restriction = area->GetComponent<CameraRestriction>();
        if (!restriction) {
            return ReportMissing(*this, "CameraRestriction of CameraRestrictionArea");
        }
        if (!restriction->Initialize()) {
            return false;
        }
    } else {
        Log::Info(Name() + " no Camera Restriction Area Object found");
    }
    TabletopScript* tabletop = FindComponentWithTag<TabletopScript>(scene, "FootballTable");
    if (!tabletop) {
        return ReportMissing(*this, "TabletopScript of the table root");
    }
    return tabletop->Initialize();
}

bool InitializationComponent::InitializeAccelerators() {
    for (engine::SceneObject* block : ActiveWithTagBelow(Owner(), "BallAccelerator")) {
        BallAccelerator* accelerator = block->GetComponent<BallAccelerator>();
        if (!accelerator) {
            return ReportMissing(*this, "BallAccelerator of " + block->Path());
        }
        if (!accelerator->Initialize()) {
            return false;
        }
    }
    return true;
}

bool InitializationComponent::InitializePositionChangers() {
    // Found by type instead of by tag, so there is no missing-component case: none found simply
    // yields true.
    for (CameraPositionChanger* changer : GetComponentsInChildren<CameraPositionChanger>()) {
        if (!changer->Initialize()) {
            return false;
        }
    }
    return true;
}

void InitializationComponent::InitializeBallAudio() {
    BallAudioScript* audio = FindComponent<BallAudioScript>(GetScene(), "Ball");
    if (!audio || !audio->Initialize()) {
        Log::Info(Name() + " BallAudioScript().Initialize failed");
    }
}

void InitializationComponent::InitializeOpponentsHands() {
    for (opponentsHandsPositions* hands : GetComponentsInChildren<opponentsHandsPositions>()) {
        if (!hands->Initialize()) {
            Log::Error(Name() + " opponentHandsPositions Initialize failed");
            // Leaves at the first failure, so hands later in the list stay uninitialized while the
            // table's bring-up continues.
            return;
        }
    }
}

bool InitializationComponent::InitializeWalls() {
    wall_ = ActiveWithTagBelow(Owner(), "Wall");
    if (wall_.empty()) {
        Log::Info("No Object with Tag 'Wall' found");
        return true;
    }
    std::vector<WallScript*> scripts;
    // Collects all scripts before initializing any: if the third wall lacks its script, the first
    // two are not initialized here either.
    for (engine::SceneObject* wall : wall_) {
        WallScript* script = wall->GetComponent<WallScript>();
        if (!script) {
            return ReportMissing(*this, "WallScript of " + wall->Path());
        }
        scripts.push_back(script);
    }
    engine::SceneObject* table = GetScene().FindWithTag("FootballTable");
    if (!table) {
        // front() is valid here, because wall_ was not empty and each wall added one script.
        return scripts.front()->Initialize(); // which names the missing root
    }
    // Searched once and shared, so every wall gets the same list of figures.
    const std::vector<LittleManScript*> figures = table->GetComponentsInChildren<LittleManScript>();
    for (WallScript* script : scripts) {
        script->Initialize(*table, figures);
    }
    return true;
}

} // namespace game
