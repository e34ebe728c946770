#include "game/camera/camera_movement.h"

#include "engine/render/camera.h"
#include "game/core/lookup.h"

namespace game {

namespace {

struct Pose {
    glm::vec3 position;
    glm::vec3 rotation; // Euler degrees
    float fieldOfView;
};

constexpr Pose kBackStraight{{-1.0f, 1.2f, 0.0f}, {25.2f, 90.0f, 0.0f}, 35.5f};
constexpr Pose kTop{{0.0f, 2.05f, -0.272f}, {77.36f, 0.0f, 0.0f}, 35.5f};

} // namespace

bool CameraMovement::Initialize() {
    cam_ = GetComponent<engine::Camera>();
    if (!cam_) {
        return ReportMissing(*this, "Camera");
    }
    const Pose* pose = startPosition == CameraView::BACKSTRAIGHT ? &kBackStraight
                       : startPosition == CameraView::TOP        ? &kTop
                                                                 : nullptr;
    if (pose) {
        GetTransform().SetPosition(pose->position);
        GetTransform().SetEulerAngles(pose->rotation);
        cam_->SetFieldOfView(pose->fieldOfView);
    }
    return true;
}

} // namespace game
