/*
 * Turns path and template-name values from a scene file into pointers while loading, and pointers
 * back into paths while dumping. FieldReader reports a failed lookup to the shared LoadErrors and
 * returns nullptr, so a caller needs no message of its own. Its anchor decides where relative
 * paths start and stays in force until the next SetAnchor, so it must be set before each field
 * that may hold one. FieldWriter answers from the pointers it collected at construction.
 */
#include "engine/scene/field_context.h"

#include "engine/core/object_path.h"
#include "engine/core/scene.h"
#include "engine/scene/json_values.h"
#include "engine/scene/template_store.h"

namespace engine {

namespace {

constexpr std::string_view kRelativePrefix = "./";
constexpr std::string_view kDestroyed = "(destroyed)";

} // namespace

FieldReader::FieldReader(const ComponentRegistry& registry, const Scene& scene,
                         const TemplateStore* templates, LoadErrors& errors)
    : registry_(registry), scene_(scene), templates_(templates), errors_(errors) {}

void FieldReader::Fail(const JsonPointer& where, std::string_view what) {
    errors_.Add(where, what);
}

void FieldReader::Expected(const JsonPointer& where, std::string_view what, const Json& got) {
    errors_.Add(where, "expected " + std::string(what) + ", got " + Preview(got));
}

// JSON null is reported here like any other non-string, so a field that accepts null has to handle
// it before calling.
SceneObject* FieldReader::ResolveObject(const Json& path, const JsonPointer& where) {
    if (!path.is_string() || path.get_ref<const std::string&>().empty()) {
        Expected(where, "an object path or null", path);
        return nullptr;
    }
    const std::string& text = path.get_ref<const std::string&>();
    SceneObject* found = nullptr;
    if (text == ".") {
        // With no anchor set, "." finds nothing and is reported below.
        found = anchor_;
    } else if (text.starts_with(kRelativePrefix)) {
        const std::string_view rest = std::string_view(text).substr(kRelativePrefix.size());
        // "./A/B" becomes "A/B", looked up below the anchor or, without one, from the scene root.
        found = anchor_ ? FindBelow(*anchor_, rest) : scene_.FindByPath(rest);
    } else {
        found = scene_.FindByPath(text);
    }
    if (!found) {
        Fail(where, "no object at path \"" + text + "\"");
    }
    return found;
}

const SceneTemplate* FieldReader::ResolveTemplate(const Json& name, const JsonPointer& where) {
    if (!name.is_string()) {
        Expected(where, "a template name or null", name);
        return nullptr;
    }
    const std::string& text = name.get_ref<const std::string&>();
    // Without a store, each name is reported as unknown.
    const SceneTemplate* found = templates_ ? templates_->Find(text) : nullptr;
    if (!found) {
        Fail(where, "unknown template \"" + text + "\"");
    }
    return found;
}

FieldWriter::FieldWriter(const ComponentRegistry& registry, const Scene& scene)
    : registry_(registry) {
    // Records which addresses are alive now; objects created later would be written as destroyed,
    // so make a new writer for each dump.
    for (const SceneObject* object : scene.AllObjects()) {
        objects_.insert(object);
        for (const auto& component : object->Components()) {
            components_.insert(component.get());
        }
    }
}

Json FieldWriter::ObjectPath(const SceneObject* object) const {
    if (!object) {
        return nullptr;
    }
    // The pointer is looked up by address before it is followed, because it may refer to an object
    // that is gone.
    return objects_.contains(object) ? Json(object->Path()) : Json(kDestroyed);
}

Json FieldWriter::ComponentPath(const Component* component) const {
    if (!component) {
        return nullptr;
    }
    // Gives the owner's path, so two components of one object are written alike.
    return components_.contains(component) ? Json(component->Owner().Path()) : Json(kDestroyed);
}

} // namespace engine
