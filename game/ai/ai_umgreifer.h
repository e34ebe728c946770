#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"
#include "game/camera/camera_movement.h"

namespace game {

class AiRod;

// A zone on the table that tells the opponent rods the ball passed as if it had touched
// the figure iPretendToBe, and asks for its camera view when the ball moves toward +x.
class AI_Umgreifer : public engine::Component {
public:
    CameraMovement::CameraView targetCameraView = CameraMovement::CameraView::STARTPOSITION;
    std::string iPretendToBe;
    bool isSingleplayer = true;
    bool triggersCameraMovement = true;

    template <class R> static void Reflect(R& r) {
        CameraMovement::ReflectCameraView(r);
        r.Field("targetCameraView", &AI_Umgreifer::targetCameraView);
        r.State("cameraMovement", &AI_Umgreifer::cameraMovement_);
        r.State("OppRods", &AI_Umgreifer::OppRods_);
        r.State("aiRod", &AI_Umgreifer::aiRod_);
        r.State("rbBall", &AI_Umgreifer::rbBall_);
        r.Field("iPretendToBe", &AI_Umgreifer::iPretendToBe);
        r.Field("isSingleplayer", &AI_Umgreifer::isSingleplayer);
        r.Field("triggersCameraMovement", &AI_Umgreifer::triggersCameraMovement);
    }

private:
    void OnStart() override;
    void OnTriggerEntry(engine::Collider& other) override;

    CameraMovement* cameraMovement_ = nullptr;
    std::vector<engine::SceneObject*> OppRods_;
    std::vector<AiRod*> aiRod_;
    engine::Rigidbody* rbBall_ = nullptr;
};

} // namespace game
