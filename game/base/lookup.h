#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace game {

// The first T on the active object of that name; nullptr when the object or T is missing.
template <class T> T* FindComponent(const engine::Scene& scene, std::string_view objectName) {
    engine::SceneObject* object = scene.Find(objectName);
    return object ? object->GetComponent<T>() : nullptr;
}

// The first T on the first active object with that tag; nullptr when either is missing.
template <class T> T* FindComponentWithTag(const engine::Scene& scene, std::string_view tag) {
    engine::SceneObject* object = scene.FindWithTag(tag);
    return object ? object->GetComponent<T>() : nullptr;
}

// The first T of each object, in order; nullptr where an object has none.
template <class T> std::vector<T*> ComponentsOf(const std::vector<engine::SceneObject*>& objects) {
    std::vector<T*> found;
    found.reserve(objects.size());
    for (const engine::SceneObject* object : objects) {
        found.push_back(object->GetComponent<T>());
    }
    return found;
}

// Logs a warning for each name the game finds an object by that more than one active
// object carries: such a lookup takes whichever comes first in the scene. Once a frame:
// tables that start together are reported once.
void WarnAboutSharedNames(engine::Scene& scene);

// A broken scene: logs "<who's object>: <what> not found" at error level. Returns false,
// so a failing set-up can end with `return ReportMissing(...)`.
bool ReportMissing(const engine::Component& who, std::string_view what);

} // namespace game
