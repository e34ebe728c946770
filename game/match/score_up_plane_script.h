#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/physics/mesh_collider.h"
#include "game/camera/camera_movement.h"

namespace game {

class AiRod;
class BallScript;
class ScoreManager;

// A goal plane: the trigger in a goal mouth that counts a goal. Re-arming it for the
// next ball is the score manager's job.
class ScoreUpPlaneScript : public engine::Component {
public:
    // "Player" or "Opponent": whom a goal in this plane is credited to.
    std::string forWhoDoICountUp;
    float delayBeforeCameraMovement = 0.0f; // seconds
    bool moveToTopViewAfterwards = true;
    bool switchRollSoundOffOnInpact = true;
    CameraMovement::CameraView cameraView = CameraMovement::CameraView::STARTPOSITION;

    // Resolves the plane's trigger, the score manager, the ball, the camera, the rolling
    // sound and the opponent rods' AI. False, logged, at the first one missing, except
    // for the score manager, which a table may lack; a rod without AiRod leaves an empty
    // entry.
    bool Initialize();

    template <class R> static void Reflect(R& r) {
        CameraMovement::ReflectCameraView(r);
        r.Field("forWhoDoICountUp", &ScoreUpPlaneScript::forWhoDoICountUp);
        r.Field("delayBeforeCameraMovement", &ScoreUpPlaneScript::delayBeforeCameraMovement);
        r.Field("moveToTopViewAfterwards", &ScoreUpPlaneScript::moveToTopViewAfterwards);
        r.Field("switchRollSoundOffOnInpact", &ScoreUpPlaneScript::switchRollSoundOffOnInpact);
        r.Field("cameraView", &ScoreUpPlaneScript::cameraView);
        r.State("meshCollider", &ScoreUpPlaneScript::meshCollider_);
        r.State("scoreManager", &ScoreUpPlaneScript::scoreManager_);
        r.State("ballScript", &ScoreUpPlaneScript::ballScript_);
        r.State("cameraMovement", &ScoreUpPlaneScript::cameraMovement_);
        r.State("audioSourceBallRolling", &ScoreUpPlaneScript::audioSourceBallRolling_);
        r.State("OppRods", &ScoreUpPlaneScript::OppRods_);
        r.State("aiRod", &ScoreUpPlaneScript::aiRod_);
    }

private:
    // A ball entering disarms the plane, credits the goal, asks the camera for the score
    // view and records the scorer; anything else leaves the plane armed.
    void OnTriggerEntry(engine::Collider& other) override;

    engine::MeshCollider* meshCollider_ = nullptr;
    ScoreManager* scoreManager_ = nullptr;
    BallScript* ballScript_ = nullptr;
    CameraMovement* cameraMovement_ = nullptr;
    engine::AudioSource* audioSourceBallRolling_ = nullptr;
    std::vector<engine::SceneObject*> OppRods_;
    std::vector<AiRod*> aiRod_;
};

} // namespace game
