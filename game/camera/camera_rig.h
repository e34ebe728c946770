#pragma once

#include <array>
#include <string_view>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/render/camera.h"
#include "game/camera/camera_view_table.h"

namespace game {

// What the two alternative camera rigs share: the camera of their own object, the
// running velocities of its glides, the glides themselves and the log of the view. A glide
// runs for 6 s of summed frame time and stops nothing, so glides started together all
// pull the camera.
class CameraRig : public engine::Component {
public:
    // A rig's view names, in the scene file and in the log.
    template <class View> using ViewNames = std::array<std::pair<std::string_view, View>, 6>;

    // The names of a rig's views: the five both rigs have, and the straight-down view
    // under the rig's own name.
    template <class View>
    static constexpr ViewNames<View> RigViewNames(std::pair<std::string_view, View> straightDown) {
        return {{{"REAR", View::REAR},
                 {"TOP", View::TOP},
                 {"FRONT", View::FRONT},
                 {"SCOREBLUE", View::SCOREBLUE},
                 {"SCORERED", View::SCORERED},
                 straightDown}};
    }

    // Only the scene sets it: while true, a glide to the top pose ends in its first step.
    bool movementToTopViewObstucted = false;

    // Finds the camera of this object and logs " Initialization complete". The glides
    // need it for the field of view: call this before starting one.
    void Initialize();

    // Built only; the caller starts them on this component.
    engine::Sequence MoveToRear();
    engine::Sequence MoveToTop();
    engine::Sequence MoveToFront();

protected:
    // The glide to the pose straight above the table, which each rig names its own way.
    engine::Sequence MoveStraightDown();
    // Told in the first step of a glide off the top and in every step of a top glide.
    virtual void OnTopChanged(bool /*onTop*/) {}

    // Logs the object's name, " cameraView = " and the view's name.
    template <class View> void LogView(View view, const ViewNames<View>& names) const {
        std::string_view name = "?";
        for (const auto& [known, value] : names) {
            if (value == view) {
                name = known;
                break;
            }
        }
        LogViewName(name);
    }

    // The reflection both rigs share, in this order: the view names, the view, the
    // obstruction flag, the glides' state and the two operations.
    template <class Rig, class R> static void ReflectRig(R& r) {
        r.template Enum<typename Rig::CameraView>(Rig::kViewNames);
        r.Field("cameraView", &Rig::cameraView);
        r.Field("movementToTopViewObstucted", &Rig::movementToTopViewObstucted);
        r.State("cam", &Rig::cam_);
        r.State("vector3Velocity", &Rig::vector3Velocity_);
        r.State("floatVelocity", &Rig::floatVelocity_);
        r.Operation("Initialize", &Rig::Initialize);
        r.Operation("PrintCameraView", &Rig::PrintCameraView);
    }

private:
    engine::Sequence Glide(const CameraViewTarget& target, bool isTop);
    void LogViewName(std::string_view name) const;

    engine::Camera* cam_ = nullptr;
    glm::vec3 vector3Velocity_{0.0f};
    float floatVelocity_ = 1.0f;
};

} // namespace game
