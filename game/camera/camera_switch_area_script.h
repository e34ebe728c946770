#pragma once

#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"
#include "game/camera/camera_movement.h"

namespace game {

// A trigger volume on the table that asks the camera for a view when the ball comes in,
// with directionIsImportant only while the ball rolls toward the blue goal (-x).
class CameraSwitchAreaScript : public engine::Component {
public:
    CameraMovement* camMovement = nullptr;
    CameraMovement::CameraView camView = CameraMovement::CameraView::STARTPOSITION;
    engine::Rigidbody* rbBall = nullptr;
    bool directionIsImportant = true;

    template <class R> static void Reflect(R& r) {
        CameraMovement::ReflectCameraView(r);
        r.Field("camMovement", &CameraSwitchAreaScript::camMovement);
        r.Field("camView", &CameraSwitchAreaScript::camView);
        r.Field("rbBall", &CameraSwitchAreaScript::rbBall);
        r.Field("directionIsImportant", &CameraSwitchAreaScript::directionIsImportant);
    }

private:
    void OnTriggerEntry(engine::Collider& other) override;
};

} // namespace game
