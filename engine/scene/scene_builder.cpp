/*
 * Creates scene objects and components from ObjectPlan trees, then fills in the component fields.
 * Build walks a tree parent first and queues each created component in pending_; SetFields works
 * through that queue in the same order. built_ maps plans to their objects so that a field's
 * anchor plan can be turned into the object its relative paths start from. The queue and the map
 * hold pointers to plans, which must stay alive until the fields are set.
 */
#include "engine/scene/scene_builder.h"

#include "engine/core/scene.h"
#include "engine/scene/component_registry.h"

namespace engine {

SceneBuilder::SceneBuilder(const ComponentRegistry& registry, const Scene& lookupScene,
                           const TemplateStore* templates, LoadErrors& errors)
    : registry_(registry), reader_(registry, lookupScene, templates, errors), errors_(errors) {}

SceneObject& SceneBuilder::Build(const ObjectPlan& plan, Scene& scene, SceneObject* parent) {
    SceneObject& object = BuildObject(plan, scene, parent);
    for (const auto& child : plan.children) {
        Build(*child, scene, &object);
    }
    return object;
}

SceneObject& SceneBuilder::BuildObject(const ObjectPlan& plan, Scene& scene, SceneObject* parent) {
    SceneObject& object = scene.CreateObject(plan.name, parent);
    // Building the same plan again replaces this entry, so set the first copy's fields before
    // building a second.
    built_[&plan] = &object;
    object.SetTag(plan.tag);
    object.SetLayer(plan.layer);
    object.SetActive(plan.active);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(plan.position);
    transform.SetLocalEulerAngles(plan.rotation);
    transform.SetLocalScale(plan.scale);
    for (const ComponentPlan& component : plan.components) {
        const ComponentType* type = registry_.Find(component.type);
        if (!type) {
            errors_.Add(component.where / "type",
                        "unknown component type \"" + component.type + "\"");
            // The object is kept without this component, and loading goes on to find further
            // errors.
            continue;
        }
        Component& created = type->Create(object);
        created.SetEnabled(component.enabled);
        pending_.push_back({&created, type, &component});
    }
    return object;
}

void SceneBuilder::SetFields() {
    while (SetNextFields()) {
    }
}

bool SceneBuilder::SetNextFields() {
    if (nextPending_ == pending_.size()) {
        pending_.clear();
        nextPending_ = 0;
        return false;
    }
    // Copied and counted before any field is read, so the entry stays valid even if pending_ grows
    // meanwhile.
    const Pending pending = pending_[nextPending_++];
    for (const FieldPlan& field : pending.plan->fields) {
        const FieldInfo* info = pending.type->FindField(field.name);
        if (!info) {
            errors_.Add(field.where,
                        "unknown field \"" + field.name + "\" of " + pending.type->Name());
            continue;
        }
        if (!info->Settable()) {
            errors_.Add(field.where, "field \"" + field.name + "\" of " + pending.type->Name() +
                                         " is working state and cannot be set");
            continue;
        }
        // A null anchor is never a key here, so it ends as nullptr and paths start at the scene
        // root.
        const auto anchor = built_.find(field.anchor);
        reader_.SetAnchor(anchor == built_.end() ? nullptr : anchor->second);
        info->read(*pending.component, field.value, reader_, field.where);
    }
    return true;
}

} // namespace engine
