#pragma once

#include <string>

namespace engine {

class Scene;
class SceneObject;

// A tree of scene objects that can be copied into a scene.
class SceneTemplate {
public:
    virtual ~SceneTemplate() = default;
    virtual const std::string& Name() const = 0;
    // The tag of a copy's root.
    virtual const std::string& Tag() const = 0;
    // Builds one copy below parent (nullptr: a root) and returns its root.
    virtual SceneObject* Build(Scene& scene, SceneObject* parent) const = 0;
};

} // namespace engine
