#include "game/camera/camera_view_table.h"

#include <array>
#include <cstddef>
#include <optional>

namespace game {

namespace {

using View = CameraMovement::CameraView;

// Indexed by the view's value; NEVERCHANGE holds no target.
const std::array<std::optional<CameraViewTarget>, 12> kViews = {{
    CameraViewTarget{{0.0f, 1.9f, -0.46f}, {67.95f, 0.0f, 0.0f}, 2.5f, 0.32f, 35.5f, 0.32f},
    CameraViewTarget{
        {-0.534f, 1.204f, -0.311f}, {44.8f, 65.25f, 10.4f}, 1.45f, 0.25f, 63.0f, 0.25f},
    CameraViewTarget{{0.0f, 2.05f, -0.272f}, {77.36f, 0.0f, 0.0f}, 2.2f, 0.32f, 35.5f, 0.32f},
    CameraViewTarget{{0.133f, 1.227f, -0.355f}, {51.5f, 20.731f, 0.0f}, 0.8f, 0.4f, 63.0f, 0.4f},
    // The score views look into the goal the ball went in, from the field in front of it
    // and low enough to see under the crossbar.
    CameraViewTarget{{0.132f, 1.15f, -0.108f}, {25.5f, 78.0f, 0.0f}, 2.5f, 0.4f, 35.5f, 0.4f},
    CameraViewTarget{{-0.132f, 1.15f, -0.108f}, {25.5f, -78.0f, 0.0f}, 2.5f, 0.4f, 35.5f, 0.4f},
    CameraViewTarget{{0.0f, 2.29f, 0.0f}, {90.0f, 0.0f, 0.0f}, 2.2f, 0.32f, 31.4f, 0.32f},
    CameraViewTarget{{-1.0f, 1.2f, 0.0f}, {25.2f, 90.0f, 0.0f}, 2.0f, 0.2f, 35.5f, 0.4f},
    std::nullopt,
    // From behind the blue goal's corner, wide enough to hold the whole field at 4:3.
    CameraViewTarget{
        {-0.4946f, 1.2859f, -0.3803f}, {57.976f, 38.635f, 21.429f}, 1.85f, 0.4f, 68.0f, 0.25f},
    // Straight down on the goal the scorer shot into: red's view on blue's goal and blue's
    // on red's.
    CameraViewTarget{{-0.5f, 1.65f, 0.0f}, {90.0f, 0.0f, 0.0f}, 1.8f, 0.4f, 35.5f, 0.4f},
    CameraViewTarget{{0.5f, 1.65f, 0.0f}, {90.0f, 0.0f, 0.0f}, 1.8f, 0.4f, 35.5f, 0.4f},
}};

} // namespace

const CameraViewTarget* FindCameraViewTarget(View view) {
    // The unsigned cast turns a negative value into a huge index, -1 into 4294967295, so the
    // single upper bound check rejects it too.
    const auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(view));
    if (index >= kViews.size() || !kViews[index]) {
        return nullptr;
    }
    // Points into the table, which lives as long as the program; callers must not free it.
    return &*kViews[index];
}

} // namespace game
