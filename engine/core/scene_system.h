#pragma once

namespace engine {

class Scene;

// A per-scene engine service (physics world, audio, ...) that the frame loop drives.
// Created on first use through Scene::System<T>(), which needs T(Scene&).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // One fixed step of the given duration, after the components' physics-step calls.
    virtual void PhysicsStep(float /*step*/) {}
    // Once per frame, after the components' frame updates and sequences.
    virtual void FrameUpdate(float /*deltaTime*/) {}
};

} // namespace engine
