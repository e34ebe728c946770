/*
 * Plays a bot match and copies out the pose of every rigid body at each physics step. Record adds
 * a component to the loaded scene, and its step callback appends one list of poses per step to the
 * Motion that Record returns.
 */
#include "match_motion.h"

#include "bot_match.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"

namespace match_motion {

namespace {

struct Recorder : engine::Component {
    std::vector<engine::Rigidbody*> bodies;
    Motion* motion = nullptr;
    void OnPhysicsStep() override {
        std::vector<Pose>& step = motion->steps.emplace_back();
        for (const engine::Rigidbody* body : bodies) {
            const engine::Transform& t = body->GetTransform();
            const bool kinematic = body->IsKinematic();
            step.push_back({t.Position(), t.Rotation(),
                            kinematic ? glm::vec3(0.0f) : body->Velocity(), kinematic});
        }
    }
};

} // namespace

Motion Record(int steps) {
    engine::LogCapture quiet;
    Motion motion;
    BotMatch match(false);
    if (!match.scene) {
        motion.error = match.error;
        return motion;
    }
    engine::SceneObject& object = match.scene->CreateObject("MotionRecorder");
    Recorder& recorder = object.AddComponent<Recorder>();
    recorder.motion = &motion;
    for (engine::SceneObject* body : match.scene->AllObjects()) {
        if (engine::Rigidbody* rigid = body->GetComponent<engine::Rigidbody>()) {
            recorder.bodies.push_back(rigid);
        }
    }
    // Counts recorded steps and not frames, since one frame may run no physics step or several.
    while (static_cast<int>(motion.steps.size()) < steps) {
        match.Tick();
    }
    // The last frame can overshoot; the surplus steps are cut off.
    motion.steps.resize(static_cast<std::size_t>(steps));
    return motion;
}

} // namespace match_motion
