/*
 * Keeps the scene's objects and drives them one frame at a time. The objects own their components;
 * Register puts raw pointers to these into lists in creation order, and the phases of Tick walk
 * only the lists they need. Removal is split in two: Remove marks a subtree, and RemoveMarked
 * drops it from the lists and destroys it once the walks are over. Lookups go through the active
 * tree, with tags answered from an index that is rebuilt when the structure version has moved on.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"
#include "engine/core/object_path.h"

namespace engine {

namespace {

// Not owned. The newest scene or the last MakeCurrent sets it; when that scene is destroyed it
// becomes null, and no earlier scene is put back.
Scene* currentScene = nullptr;

// Accumulated frame time that falls short of a whole step by less than this still
// counts as a step, so 1/60 s frames and 1/120 s steps give exactly two per frame.
constexpr double kStepTolerance = 1e-9;
// However the settings were made, one frame never runs more steps than this: the rest
// of its time is dropped, as a slow machine drops it.
constexpr int kMaxPhysicsStepsPerFrame = 1000;

// Shared by every scene, so no two scenes (or one scene at two times) show one version.
std::atomic<std::uint64_t> lastStructureVersion{0};

} // namespace

Scene::Scene(SceneSettings settings) : settings_(settings) {
    // Gives a version of at least 1, so it differs from the initial taggedVersion_ of 0 and the
    // first tag lookup builds the index.
    StructureChanged();
    time_.physicsStep = settings_.physicsStep;
    playTime_.physicsStep = settings_.physicsStep;
    currentScene = this;
}

Scene::~Scene() {
    // Components go first and may still reach their systems.
    components_.clear();
    // These lists hold plain pointers, so clearing them destroys nothing. The components die with
    // their objects when objects_ is cleared, which has to come before systems_.
    unstarted_.clear();
    physicsSteppers_.clear();
    frameUpdaters_.clear();
    sequenced_.clear();
    newlySequenced_.clear();
    roots_.clear();
    objects_.clear();
    systems_.clear();
    if (currentScene == this) {
        currentScene = nullptr;
    }
}

Scene* Scene::Current() {
    return currentScene;
}

void Scene::MakeCurrent() {
    currentScene = this;
}

void Scene::SetPhysicsStep(float step) {
    // Zero, negative and NaN steps are ignored and the old step stays: a step of zero would never
    // use up the accumulated time in RunPhysicsSteps.
    if (step > 0.0f) {
        settings_.physicsStep = step;
        time_.physicsStep = step;
        playTime_.physicsStep = step;
    }
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    // Each object has its own allocation, so references to it stay valid when objects_ grows.
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    StructureChanged();
    if (parent) {
        object.GetTransform().SetParent(&parent->GetTransform(), false);
    } else {
        roots_.push_back(&object);
    }
    return object;
}

SceneObject* Scene::Instantiate(const SceneTemplate& source, SceneObject* parent) {
    SceneObject* root = source.Build(*this, parent);
    if (!root) {
        Log::Error("template " + source.Name() + " could not be copied into the scene");
        return nullptr;
    }
    // A rename does not change the structure version: Find compares names on every call, so there
    // is no name index to go stale.
    root->SetName(root->Name() + "(Clone)");
    return root;
}

// Marks the object and everything below it with an explicit stack, without detaching or disabling
// anything yet. Marking an object twice does no harm.
void Scene::Remove(SceneObject& object) {
    std::vector<SceneObject*> pending{&object};
    while (!pending.empty()) {
        SceneObject* next = pending.back();
        pending.pop_back();
        next->markedForRemoval_ = true;
        for (Transform* child : next->GetTransform().Children()) {
            pending.push_back(&child->Owner());
        }
    }
    removalPending_ = true;
}

void Scene::StructureChanged() {
    structureVersion_ = ++lastStructureVersion;
}

// Brings roots_ in line with the object's present parent, so it must run after the parent has
// changed. An object that becomes a root goes to the end of the order; one already listed
// correctly keeps its place.
void Scene::UpdateRoot(SceneObject& object) {
    const auto found = std::find(roots_.begin(), roots_.end(), &object);
    const bool isRoot = object.GetTransform().Parent() == nullptr;
    if (isRoot && found == roots_.end()) {
        roots_.push_back(&object);
    } else if (!isRoot && found != roots_.end()) {
        roots_.erase(found);
    }
}

// Walks the roots in order until match returns true. A match that always returns false turns this
// into a visit of every active object, which is how FindAllWithTag and IndexTags use it.
template <class F> SceneObject* Scene::FirstActive(F&& match) const {
    SceneObject* found = nullptr;
    for (SceneObject* root : roots_) {
        if (root->VisitActiveSubtree([&](SceneObject& object) {
                if (match(object)) {
                    found = &object;
                    return true;
                }
                return false;
            })) {
            break;
        }
    }
    return found;
}

SceneObject* Scene::Find(std::string_view name) const {
    return FirstActive([&](const SceneObject& object) { return object.Name() == name; });
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    if (tag.empty()) { // the untagged objects, which the index leaves out
        return FirstActive([](const SceneObject& object) { return object.Tag().empty(); });
    }
    const std::vector<SceneObject*>& found = Tagged(tag);
    return found.empty() ? nullptr : found.front();
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
    if (tag.empty()) {
        std::vector<SceneObject*> found;
        FirstActive([&](SceneObject& object) {
            if (object.Tag().empty()) {
                found.push_back(&object);
            }
            return false;
        });
        return found;
    }
    // Returned as a copy, so the caller's list is not touched when the index is rebuilt.
    return Tagged(tag);
}

// The reference points into the index and holds only until the next rebuild. An unknown tag gives
// the shared empty list, and no entry is added for it.
const std::vector<SceneObject*>& Scene::Tagged(std::string_view tag) const {
    static const std::vector<SceneObject*> none;
    if (taggedVersion_ != structureVersion_) {
        IndexTags();
    }
    const auto found = tagged_.find(tag);
    return found == tagged_.end() ? none : found->second;
}

void Scene::IndexTags() const {
    tagged_.clear();
    FirstActive([&](SceneObject& object) {
        if (!object.Tag().empty()) {
            tagged_[object.Tag()].push_back(&object);
        }
        return false;
    });
    taggedVersion_ = structureVersion_;
}

SceneObject* Scene::FindByPath(std::string_view path) const {
    // FindBelow would answer an empty path with its starting object, but here there is none to
    // start from.
    if (path.empty()) {
        return nullptr;
    }
    const std::string_view name = TakeFirstName(path);
    // Only the first root of that name is tried: with two roots "A", "A/B" is not found if just
    // the second has a child "B".
    const auto root = std::find_if(roots_.begin(), roots_.end(), [&](const SceneObject* object) {
        return object->Name() == name;
    });
    return root == roots_.end() ? nullptr : FindBelow(**root, path);
}

std::vector<SceneObject*> Scene::AllObjects() const {
    std::vector<SceneObject*> all;
    // The stack is filled in reverse so that it pops in scene order: roots A, B are pushed as B,
    // A, then A comes off and its children go above B.
    std::vector<SceneObject*> pending(roots_.rbegin(), roots_.rend());
    while (!pending.empty()) {
        SceneObject* next = pending.back();
        pending.pop_back();
        all.push_back(next);
        const auto& children = next->GetTransform().Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            pending.push_back(&(*child)->Owner());
        }
    }
    return all;
}

void Scene::Register(Component& component) {
    // Ever-growing numbers keep the lists in creation order and let ResumeSequences restore that
    // order. The hook flags read below must be set before this call, as AddComponent does.
    component.order_ = registered_++;
    components_.push_back(&component);
    unstarted_.push_back(&component);
    if (component.physicsStepHook_) {
        physicsSteppers_.push_back(&component);
    }
    if (component.frameUpdateHook_) {
        frameUpdaters_.push_back(&component);
    }
}

void Scene::Tick(float deltaTime) {
    const float dt = std::clamp(deltaTime, 0.0f, settings_.maxFrameTime);
    // Session time runs on during a hold. The other clocks below do not, since a held frame
    // returns early, even the one in which the hold ends.
    time_.sessionTime += dt;
    if (hold_) {
        if (!hold_->HeldFrame(dt)) {
            hold_ = nullptr;
        }
        return;
    }
    time_.deltaTime = dt;
    time_.time += dt;
    ++time_.frameCount;
    // Fixed here for the whole frame, so a SetPaused call made during it shows only in the next.
    paused_ = pauseRequested_;
    if (!paused_) {
        playTime_.deltaTime = dt;
        playTime_.time += dt;
        ++playTime_.frameCount;
    }

    RunStartups();
    if (!paused_) {
        RunPhysicsSteps(dt);
    }
    RunFrameUpdates();
    ResumeSequences();
    // The size is read again each time round, so a system created by another's update still gets
    // its own update this frame.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->FrameUpdate(dt);
    }
    RemoveMarked();
}

// Loops below walk by index up to the size at their start: what a call adds joins
// the next walk, and removals wait for the end of the frame.

void Scene::RunStartups() {
    const std::size_t count = unstarted_.size();
    bool started = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = unstarted_[i];
        // Components that are inactive now stay in the list and are tried again next frame.
        if (component->IsActiveAndEnabled()) {
            // Both flags are set before the calls, so code run from OnEnable or OnStart already
            // sees the component as started.
            component->started_ = true;
            component->live_ = true;
            started = true;
            component->OnEnable();
            component->OnStart();
        }
    }
    if (started) {
        std::erase_if(unstarted_, [](const Component* component) { return component->started_; });
    }
}

void Scene::RunPhysicsSteps(float deltaTime) {
    const double step = settings_.physicsStep;
    physicsAccumulator_ += deltaTime;
    // Time short of a step carries over: 0.025 s with a step of 0.01 s runs two steps and leaves
    // 0.005 s for the next frame.
    for (int steps = 0; physicsAccumulator_ + kStepTolerance >= step; ++steps) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0.0;
            break;
        }
        // The tolerance can let a step run slightly early, which would leave a tiny negative rest;
        // max turns that into 0.
        physicsAccumulator_ = std::max(0.0, physicsAccumulator_ - step);
        const std::size_t count = physicsSteppers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* component = physicsSteppers_[i];
            // Checked again on every step, because an earlier call may have disabled the
            // component.
            if (component->started_ && component->IsActiveAndEnabled()) {
                component->OnPhysicsStep();
            }
        }
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->PhysicsStep(settings_.physicsStep);
        }
        ++time_.physicsStepCount;
        playTime_.physicsStepCount = time_.physicsStepCount;
    }
}

void Scene::RunFrameUpdates() {
    const std::size_t count = frameUpdaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = frameUpdaters_[i];
        if (component->started_ && component->IsActiveAndEnabled() &&
            (!paused_ || component->runsWhilePaused_)) {
            component->OnFrameUpdate();
        }
    }
}

void Scene::ListSequenced(Component& component) {
    newlySequenced_.push_back(&component);
}

// A sequence is never due in the frame it started in, so a component whose first one
// starts during the walk joins the list after it.
void Scene::ResumeSequences() {
    if (!newlySequenced_.empty()) {
        const auto earlier = [](const Component* a, const Component* b) {
            return a->order_ < b->order_;
        };
        // Both parts must be sorted by order_ before the merge: with 1, 4 listed and 5, 2 new, the
        // sort gives 2, 5 and the merge 1, 2, 4, 5.
        std::sort(newlySequenced_.begin(), newlySequenced_.end(), earlier);
        const std::size_t middle = sequenced_.size();
        sequenced_.insert(sequenced_.end(), newlySequenced_.begin(), newlySequenced_.end());
        std::inplace_merge(sequenced_.begin(), sequenced_.begin() + middle, sequenced_.end(),
                           earlier);
        newlySequenced_.clear();
    }
    const std::size_t count = sequenced_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = sequenced_[i];
        // Components stay listed after their sequences end, so empty ones are passed over here.
        if (!component->sequences_.empty()) {
            component->ResumeDueSequences();
        }
    }
}

void Scene::RemoveMarked() {
    if (!removalPending_) {
        return;
    }
    removalPending_ = false;
    StructureChanged();
    // Only the top of each marked subtree needs disabling and detaching, as its descendants go
    // with it. They are collected first because the loop below changes the tree.
    std::vector<SceneObject*> topmost;
    for (SceneObject* object : AllObjects()) {
        const SceneObject* parent = object->Parent();
        if (object->markedForRemoval_ && !(parent && parent->markedForRemoval_)) {
            topmost.push_back(object);
        }
    }
    for (SceneObject* object : topmost) {
        if (object->ActiveInHierarchy()) {
            // Goes through the usual disable path: sequences stop, OnDisable runs.
            object->UpdateActiveInHierarchy(false);
        }
        if (Transform* parent = object->GetTransform().Parent()) {
            parent->DetachChild(&object->GetTransform());
        } else {
            std::erase(roots_, object);
        }
    }
    // Reads the owner through the component, so the lists must be purged before objects_ is, which
    // destroys both.
    const auto removed = [](const Component* component) {
        return !component || component->owner_->markedForRemoval_;
    };
    std::erase_if(components_, removed);
    std::erase_if(unstarted_, removed);
    std::erase_if(physicsSteppers_, removed);
    std::erase_if(frameUpdaters_, removed);
    std::erase_if(sequenced_, removed);
    std::erase_if(newlySequenced_, removed);
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& object) {
        return object->markedForRemoval_;
    });
}

} // namespace engine
