/*
 * Writes the state of a running scene as JSON, for the caller or straight to a file. DumpScene
 * makes one FieldWriter for the whole scene and passes it to each field's write function, which
 * can use it to turn references into paths. The scene must not change during the dump, since the
 * writer knows only the objects and components that existed when it was made.
 */
#include "engine/scene/scene_dump.h"

#include "engine/core/output_file.h"
#include "engine/core/scene.h"
#include "engine/math/rotation.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/json_values.h"

namespace engine {

namespace {

Json DumpComponent(const Component& component, const ComponentRegistry& registry,
                   const FieldWriter& writer) {
    const ComponentType* type = registry.TypeOf(component);
    if (!type) {
        // Without a registered type there is no field list to walk, so only the name found from
        // the C++ type is written.
        return {{"type", registry.NameOf(typeid(component))}};
    }
    Json fields = Json::object();
    for (const FieldInfo& field : type->Fields()) {
        fields[field.name] = field.write(component, writer);
    }
    return {{"type", type->Name()}, {"enabled", component.Enabled()}, {"fields", fields}};
}

} // namespace

Json DumpScene(const Scene& scene, const ComponentRegistry& registry) {
    // Made before the loop so that a field can refer to an object listed later.
    const FieldWriter writer(registry, scene);
    Json objects = Json::array();
    for (const SceneObject* object : scene.AllObjects()) {
        const Transform& transform = object->GetTransform();
        Json components = Json::array();
        for (const auto& component : object->Components()) {
            components.push_back(DumpComponent(*component, registry, writer));
        }
        objects.push_back({{"path", object->Path()},
                           {"name", object->Name()},
                           {"tag", object->Tag()},
                           {"layer", object->Layer()},
                           {"active", object->ActiveInHierarchy()},
                           {"position", Vec3ToJson(transform.Position())},
                           {"rotation", Vec3ToJson(RotationToEuler(transform.Rotation()))},
                           {"components", std::move(components)}});
    }
    const Time& time = scene.GetTime();
    return {{"time", time.time}, {"frame", time.frameCount}, {"objects", std::move(objects)}};
}

bool WriteSceneDump(const Scene& scene, const ComponentRegistry& registry,
                    const std::filesystem::path& path) {
    // An empty result from WriteWholeFile counts as success; its text is dropped, so the caller
    // learns only that writing failed.
    return WriteWholeFile(path, DumpScene(scene, registry).dump(2) + '\n').empty();
}

} // namespace engine
