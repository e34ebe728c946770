#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/json.h"

namespace engine {

struct ObjectPlan;

// A field value as the file gives it, with where it was written. Relative object paths
// in it start at anchor, the root of the template copy it was written for (nullptr: the
// scene root).
struct FieldPlan {
    std::string name;
    Json value;
    JsonPointer where;
    const ObjectPlan* anchor = nullptr;
};

struct ComponentPlan {
    std::string type;
    JsonPointer where; // the component's entry
    bool enabled = true;
    std::vector<FieldPlan> fields; // in file order; an override replaces in place
};

// One object of a scene or template with every template applied and every override
// merged in: what building it needs, nothing more.
struct ObjectPlan {
    std::string name;
    JsonPointer nameWhere; // where the name was given (or the entry that inherits it)
    std::string tag;
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f}; // Euler degrees
    glm::vec3 scale{1.0f};
    std::vector<ComponentPlan> components;
    std::vector<std::unique_ptr<ObjectPlan>> children;
};

} // namespace engine
