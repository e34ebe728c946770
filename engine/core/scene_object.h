#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/transform.h"

namespace engine {

class Component;
class Scene;

// A node of the scene tree: name, tag, layer (0..31), active flag, transform and
// components. Owned by its scene; it owns its components.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    int Layer() const { return layer_; }
    // Clamped to 0..31.
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and all its ancestors.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Deactivating disables the object's subtree and stops its components' sequences.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return scene_; }
    SceneObject* Parent() const;
    // "Root/Child/Grandchild".
    std::string Path() const;
    bool MarkedForRemoval() const { return markedForRemoval_; }

    template <class T, class... Args> T& AddComponent(Args&&... args);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // The first component of type T on this object itself, whatever its state.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Searches below (this object first, then depth first in child order) and above
    // (this object first, then its ancestors). Both see active objects only.
    template <class T> T* GetComponentInChildren() const;
    template <class T> std::vector<T*> GetComponentsInChildren() const;
    template <class T> T* GetComponentInParent() const;

    // Calls visit(object) for this active object and its active descendants, depth
    // first in child order, until visit returns true.
    template <class F> bool VisitActiveSubtree(F&& visit) const;

private:
    friend class Scene;
    friend class Transform;

    Component& Attach(std::unique_ptr<Component> component);
    void HierarchyChanged();
    void UpdateActiveInHierarchy(bool parentActive);

    Scene& scene_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool markedForRemoval_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args> T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // A hook T inherits unchanged is Component's own public member; one T overrides,
    // privately too, is called.
    using Hook = void (Component::*)();
    component->physicsStepHook_ = !requires {
        requires std::is_same_v<decltype(&T::OnPhysicsStep), Hook>;
    };
    component->frameUpdateHook_ = !requires {
        requires std::is_same_v<decltype(&T::OnFrameUpdate), Hook>;
    };
    if constexpr (requires { T::kRunsWhilePaused; }) {
        component->runsWhilePaused_ = T::kRunsWhilePaused;
    }
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <class T> T* SceneObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* found = dynamic_cast<T*>(component.get())) {
            return found;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
        }
    }
    return found;
}

template <class F> bool SceneObject::VisitActiveSubtree(F&& visit) const {
    if (!activeInHierarchy_) {
        return false;
    }
    if (visit(const_cast<SceneObject&>(*this))) {
        return true;
    }
    for (const Transform* child : transform_.Children()) {
        if (child->Owner().VisitActiveSubtree(visit)) {
            return true;
        }
    }
    return false;
}

template <class T> T* SceneObject::GetComponentInChildren() const {
    T* found = nullptr;
    VisitActiveSubtree([&](SceneObject& object) {
        found = object.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren() const {
    std::vector<T*> found;
    VisitActiveSubtree([&](SceneObject& object) {
        for (T* component : object.GetComponents<T>()) {
            found.push_back(component);
        }
        return false;
    });
    return found;
}

template <class T> T* SceneObject::GetComponentInParent() const {
    if (!activeInHierarchy_) {
        return nullptr;
    }
    for (const Transform* t = &transform_; t; t = t->Parent()) {
        if (T* found = t->Owner().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
