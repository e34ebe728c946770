#pragma once

#include "engine/core/component.h"
#include "game/camera/camera_movement.h"

namespace game {

// A volume below the table root that asks the camera for a view when the ball comes in
// or hits it, whichever way the ball moves.
class CameraPositionChanger : public engine::Component {
public:
    CameraMovement::CameraView targetCameraView = CameraMovement::CameraView::STARTPOSITION;
    // The request glides back to the camera's resting view a little over 2 s later.
    bool moveToStartPositionAfterFirstMovement = false;

    // Finds the CameraMovement of "Main Camera". False, logged, without it.
    bool Initialize();

    template <class R> static void Reflect(R& r) {
        CameraMovement::ReflectCameraView(r);
        r.Field("targetCameraView", &CameraPositionChanger::targetCameraView);
        r.State("cameraMovement", &CameraPositionChanger::cameraMovement_);
        r.Field("moveToStartPositionAfterFirstMovement",
                &CameraPositionChanger::moveToStartPositionAfterFirstMovement);
    }

private:
    void OnTriggerEntry(engine::Collider& other) override;
    void OnCollisionEntry(const engine::Collision& contact) override;
    void Request(const engine::SceneObject& other);

    CameraMovement* cameraMovement_ = nullptr;
};

} // namespace game
