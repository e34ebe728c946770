#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/frame_hold.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_system.h"
#include "engine/core/scene_template.h"
#include "engine/core/time.h"
#include "engine/input/input_frame.h"

namespace engine {

struct SceneSettings {
    float physicsStep = 0.01f;  // seconds per fixed physics step
    float maxFrameTime = 0.25f; // a longer frame is clamped to this
};

// Owns the scene objects and runs the frame loop.
class Scene {
public:
    explicit Scene(SceneSettings settings = {});
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The scene that class-level game operations reach: the one made current last
    // (a new scene makes itself current).
    static Scene* Current();
    void MakeCurrent();

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Copies a template in; the copy's root is named after the template's root with
    // "(Clone)" appended.
    // nullptr when the template cannot be built (the reason is logged).
    SceneObject* Instantiate(const SceneTemplate& source, SceneObject* parent = nullptr);
    // Takes effect at the end of the frame; until then the object answers lookups.
    void Remove(SceneObject& object);

    // Lookups among active objects, in scene order (roots in order, each depth first).
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // An object by its path ("Root/Child"), active or not; for loaders and tools.
    SceneObject* FindByPath(std::string_view path) const;
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    // Every object, active or not, in scene order.
    std::vector<SceneObject*> AllObjects() const;

    // One frame: start-up calls, fixed physics steps, frame updates, due sequences,
    // systems, then removals. deltaTime is clamped to the settings' maxFrameTime.
    void Tick(float deltaTime);

    // While a hold is set, a frame runs only the hold's HeldFrame: no start-up calls,
    // physics steps, frame updates, sequences or systems, and the game clock (time,
    // frame and step counts) stands still. The hold ends when HeldFrame returns false
    // or on ReleaseHold; it must outlive its turn. A second Hold replaces the first.
    void Hold(FrameHold& hold) { hold_ = &hold; }
    // Ends the hold if it is this one's.
    void ReleaseHold(const FrameHold& hold) {
        if (hold_ == &hold) {
            hold_ = nullptr;
        }
    }
    bool Held() const { return hold_ != nullptr; }

    const Time& GetTime() const { return time_; }
    // The clock of what a pause stops: it advances only on frames that run unpaused,
    // so a paused and resumed scene goes on exactly as if the pause had not been.
    const Time& GetPlayTime() const { return playTime_; }

    // From the next frame on, until unpaused: no physics steps, and components that do
    // not run while paused get no frame update and their sequences wait. Start-up
    // calls, systems and components that run while paused (menus) go on.
    void SetPaused(bool paused) { pauseRequested_ = paused; }
    // Whether the next frame runs paused.
    bool Paused() const { return pauseRequested_; }
    const SceneSettings& Settings() const { return settings_; }
    void SetPhysicsStep(float step);

    const InputFrame& Input() const { return input_; }
    void SetInput(InputFrame input) { input_ = std::move(input); }

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Changes whenever an object is created, removed, re-parented or tagged, a component
    // is added, or an object's active state or a component's enabled state changes, so
    // caches of the scene's layout know when to rebuild. Never the same in two scenes.
    std::uint64_t StructureVersion() const { return structureVersion_; }

    template <class T> T& System();
    template <class T> T* FindSystem() const;

    // Calls see(transform) for each watched transform (Transform::Watch) whose pose or
    // parent was set since the last call, once each, and starts the list again.
    template <class F> void TakeChangedPoses(F&& see) {
        for (Transform* transform : changedPoses_) {
            transform->queued_ = false;
            see(static_cast<const Transform&>(*transform));
        }
        changedPoses_.clear();
    }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    void Register(Component& component);
    void ListSequenced(Component& component);
    void RunStartups();
    void RunPhysicsSteps(float deltaTime);
    void RunFrameUpdates();
    void ResumeSequences();
    void RemoveMarked();
    void UpdateRoot(SceneObject& object);
    void StructureChanged();
    template <class F> SceneObject* FirstActive(F&& match) const;
    // The active objects with that tag (not empty) in scene order, from an index of every
    // tag that one walk makes again after the structure changed.
    const std::vector<SceneObject*>& Tagged(std::string_view tag) const;
    void IndexTags() const;

    SceneSettings settings_;
    Time time_;
    Time playTime_;
    bool pauseRequested_ = false;
    bool paused_ = false; // this frame's
    InputFrame input_;
    double physicsAccumulator_ = 0.0;
    bool quitRequested_ = false;
    FrameHold* hold_ = nullptr;
    bool removalPending_ = false;
    std::uint64_t structureVersion_ = 0;
    std::vector<Transform*> changedPoses_; // outlives the objects, whose transforms leave it
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view tag) const {
            return std::hash<std::string_view>{}(tag);
        }
    };
    mutable std::unordered_map<std::string, std::vector<SceneObject*>, TagHash, std::equal_to<>>
        tagged_;
    mutable std::uint64_t taggedVersion_ = 0; // the structure tagged_ was made from
    std::size_t registered_ = 0;              // components ever registered
    // Systems outlive the objects, so components can unregister from them.
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    // Every component in creation order; removed ones are nulled, then compacted.
    std::vector<Component*> components_;
    // In the same order: those not started yet, and those whose class has a physics-step
    // or a frame-update hook, so the loops of a frame visit only these.
    std::vector<Component*> unstarted_;
    std::vector<Component*> physicsSteppers_;
    std::vector<Component*> frameUpdaters_;
    // Those that have started a sequence, in creation order, and those that started
    // their first since the last walk.
    std::vector<Component*> sequenced_;
    std::vector<Component*> newlySequenced_;
};

template <class T> T& Scene::System() {
    if (T* existing = FindSystem<T>()) {
        return *existing;
    }
    auto created = std::make_unique<T>(*this);
    T& system = *created;
    systems_.push_back(std::move(created));
    return system;
}

template <class T> T* Scene::FindSystem() const {
    for (const auto& system : systems_) {
        if (auto* found = dynamic_cast<T*>(system.get())) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
