#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/field_context.h"
#include "engine/scene/load_errors.h"
#include "engine/scene/object_plan.h"

namespace engine {

class Component;
class ComponentRegistry;
class ComponentType;
class Scene;
class SceneObject;
class TemplateStore;

// Builds object descriptions into a scene in two steps: Build creates the objects and
// their components; SetFields, once every object exists, sets the fields so that
// references can name any of them.
class SceneBuilder {
public:
    // Absolute paths resolve in lookupScene; templates answers template names.
    SceneBuilder(const ComponentRegistry& registry, const Scene& lookupScene,
                 const TemplateStore* templates, LoadErrors& errors);

    // Creates the tree below parent (nullptr: a root) in scene and returns its root.
    SceneObject& Build(const ObjectPlan& plan, Scene& scene, SceneObject* parent);
    // The same for the plan's own object alone, without its children.
    SceneObject& BuildObject(const ObjectPlan& plan, Scene& scene, SceneObject* parent);
    // Sets the fields of every component built so far, in build order.
    void SetFields();
    // The same for the next component whose fields are not set yet; false when there is
    // none left.
    bool SetNextFields();

private:
    struct Pending {
        Component* component;
        const ComponentType* type;
        const ComponentPlan* plan;
    };

    const ComponentRegistry& registry_;
    FieldReader reader_;
    LoadErrors& errors_;
    std::unordered_map<const ObjectPlan*, SceneObject*> built_;
    std::vector<Pending> pending_;
    std::size_t nextPending_ = 0;
};

} // namespace engine
