#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/scene/json.h"
#include "engine/scene/load_errors.h"

namespace engine {

class Component;
class ComponentRegistry;
class Scene;
class SceneObject;
class SceneTemplate;
class TemplateStore;

// What reading a field value needs beyond the value: where to report problems, how to
// find objects by path and templates by name.
class FieldReader {
public:
    // Absolute paths resolve in scene; templates (may be nullptr) answer template names.
    FieldReader(const ComponentRegistry& registry, const Scene& scene,
                const TemplateStore* templates, LoadErrors& errors);

    const ComponentRegistry& Registry() const { return registry_; }

    void Fail(const JsonPointer& where, std::string_view what);
    // "expected <what>, got <value>".
    void Expected(const JsonPointer& where, std::string_view what, const Json& got);

    // The root of the template copy that relative paths ("./A/B") start from; nullptr
    // makes them start at the scene root like absolute ones.
    void SetAnchor(SceneObject* anchor) { anchor_ = anchor; }

    // The object a path names, or nullptr after reporting a wrong value or no such object.
    SceneObject* ResolveObject(const Json& path, const JsonPointer& where);
    // The template of that name, or nullptr after reporting.
    const SceneTemplate* ResolveTemplate(const Json& name, const JsonPointer& where);

private:
    const ComponentRegistry& registry_;
    const Scene& scene_;
    const TemplateStore* templates_;
    LoadErrors& errors_;
    SceneObject* anchor_ = nullptr;
};

// What writing a field value for a dump needs: names, and which objects still exist.
class FieldWriter {
public:
    FieldWriter(const ComponentRegistry& registry, const Scene& scene);

    const ComponentRegistry& Registry() const { return registry_; }
    // The object's path; null for none, "(destroyed)" for a pointer to no live object.
    Json ObjectPath(const SceneObject* object) const;
    Json ComponentPath(const Component* component) const;

private:
    const ComponentRegistry& registry_;
    std::unordered_set<const SceneObject*> objects_;
    std::unordered_set<const Component*> components_;
};

} // namespace engine
