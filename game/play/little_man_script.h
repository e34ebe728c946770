#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/camera/camera_movement.h"

namespace game {

class AiRod;

// Sits on every figure of both sides.
class LittleManScript : public engine::Component {
public:
    CameraMovement::CameraView targetCameraView = CameraMovement::CameraView::STARTPOSITION;
    // Set after this figure passed the ball sideways: it cannot catch until cleared.
    bool iJustShotSideways = false;
    bool isSingleplayer = true;
    bool triggersCameraMovement = true;

    // Finds the camera component and the AiRod of each of the table's opponent rods. A
    // missing camera component is logged and tolerated; a rod without AiRod leaves an
    // empty entry.
    void Initialize(const std::vector<engine::SceneObject*>& oppRods);

    template <class R> static void Reflect(R& r) {
        CameraMovement::ReflectCameraView(r);
        r.Field("targetCameraView", &LittleManScript::targetCameraView);
        r.State("cameraMovement", &LittleManScript::cameraMovement_);
        r.Field("iJustShotSideways", &LittleManScript::iJustShotSideways);
        r.Field("isSingleplayer", &LittleManScript::isSingleplayer);
        r.Field("triggersCameraMovement", &LittleManScript::triggersCameraMovement);
        r.State("OppRods", &LittleManScript::OppRods_);
        r.State("aiRod", &LittleManScript::aiRod_);
    }

private:
    // The ball touching the figure asks for its camera view and tells the opponent rods.
    void OnTriggerEntry(engine::Collider& other) override;

    CameraMovement* cameraMovement_ = nullptr;
    std::vector<engine::SceneObject*> OppRods_;
    std::vector<AiRod*> aiRod_;
};

} // namespace game
