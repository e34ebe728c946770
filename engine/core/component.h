#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/sequence.h"

namespace engine {

class Collider;
class Scene;
struct Time;
class SceneObject;
class Transform;
struct Collision;

// A behaviour attached to a scene object. An enabled component of an active object
// gets its start-up call once before its first frame update, then a frame update
// each frame and a physics-step call each physics step.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    // The owner's name, which most log lines begin with.
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    // A disabled component gets no frame update or physics step; its sequences go on.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Started() const { return started_; }
    // Menus run while the scene is paused; everything else waits (Scene::SetPaused).
    // A class opts in with `static constexpr bool kRunsWhilePaused = true;`.
    bool RunsWhilePaused() const { return runsWhilePaused_; }
    // The clock this component's sequences wait on and its timing reads: the scene's
    // play time, or for one that runs while paused, the scene's game clock.
    const Time& Clock() const;

    // Runs the sequence at once up to its first wait, then resumes it on later frames
    // until it ends or this component's sequences are stopped. Not started (with a
    // warning) while the owner is inactive.
    void StartSequence(Sequence sequence);
    // Ends every sequence of this component where it waits. A sequence that calls this
    // on its own component finishes its current step and is not resumed.
    void StopAllSequences();
    int LiveSequenceCount() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren() const;
    template <class T> std::vector<T*> GetComponentsInChildren() const;
    template <class T> T* GetComponentInParent() const;

    // Engine calls. Each is delivered only while the component is enabled and its
    // object active.
    virtual void OnStart() {}
    virtual void OnFrameUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnTriggerEntry(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEntry(const Collision& /*contact*/) {}
    virtual void OnCollisionStay(const Collision& /*contact*/) {}
    virtual void OnCollisionExit(const Collision& /*contact*/) {}

    // Expires when the component is destroyed; lets holders of plain pointers
    // (bound button clicks) see that their target is gone.
    std::weak_ptr<void> LifeToken() const { return lifeToken_; }

protected:
    // Called once the component sits on its object, before any scene field is set.
    virtual void OnAttach() {}

private:
    friend class Scene;
    friend class SceneObject;

    struct SequenceSlot {
        Sequence::Handle handle;
        bool running = false;
        bool stopped = false;
    };

    void Resume(std::size_t slot);
    void ResumeDueSequences();
    void Finish(SequenceSlot& slot);
    void Activate();
    void Deactivate();

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool live_ = false; // OnEnable delivered and not yet undone by OnDisable
    // Whether the class overrides the per-step hooks; the scene's loops skip the rest
    // (most components, every collider among them).
    bool physicsStepHook_ = true;
    bool frameUpdateHook_ = true;
    bool runsWhilePaused_ = false;
    bool sequenced_ = false; // in the scene's list of components with sequences
    std::size_t order_ = 0;  // creation order in the scene
    std::vector<SequenceSlot> sequences_;
    std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
};

} // namespace engine

#include "engine/core/scene_object.h"

namespace engine {

// Inline: the scene's loops ask it of every component several times a frame.
inline bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_->ActiveInHierarchy();
}

template <class T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren() const {
    return owner_->GetComponentInChildren<T>();
}
template <class T> std::vector<T*> Component::GetComponentsInChildren() const {
    return owner_->GetComponentsInChildren<T>();
}
template <class T> T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

} // namespace engine
