/*
 * Keeps each object's effective active state in step with its own flag and its ancestors', and
 * hands new components to the scene. SetActive and HierarchyChanged both pass the parent's state
 * to UpdateActiveInHierarchy, which carries a change down the subtree. Tag, component and activity
 * changes also renew the scene's structure version.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

// Removal detaches a subtree before its objects are destroyed, in any order, so
// nothing here may reach other objects.
SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    const SceneObject* parent = Parent();
    UpdateActiveInHierarchy(parent ? parent->ActiveInHierarchy() : true);
}

SceneObject* SceneObject::Parent() const {
    return transform_.Parent() ? &transform_.Parent()->Owner() : nullptr;
}

void SceneObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    scene_.StructureChanged();
}

std::string SceneObject::Path() const {
    const SceneObject* parent = Parent();
    return parent ? parent->Path() + "/" + name_ : name_;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // The owner is set and the component registered before OnAttach runs, so the hook can already
    // use both.
    attached.owner_ = this;
    components_.push_back(std::move(component));
    scene_.Register(attached);
    scene_.StructureChanged();
    attached.OnAttach();
    return attached;
}

void SceneObject::HierarchyChanged() {
    // The root list is corrected before any enable or disable call below can look at the scene.
    scene_.UpdateRoot(*this);
    scene_.StructureChanged();
    const SceneObject* parent = Parent();
    UpdateActiveInHierarchy(parent ? parent->ActiveInHierarchy() : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool active = parentActive && activeSelf_;
    // An unchanged result ends the descent, since the children depend only on this value and their
    // own flags.
    if (active == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = active;
    scene_.StructureChanged();
    // By index, as an enable or disable call may add components and move the vector's storage.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (active) {
            components_[i]->Activate();
        } else {
            components_[i]->Deactivate();
        }
    }
    // A copy: enable and disable calls may re-parent.
    const std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children) {
        child->Owner().UpdateActiveInHierarchy(active);
    }
}

} // namespace engine
