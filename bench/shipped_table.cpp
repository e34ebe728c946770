/*
 * Turns a scene file into flat lists of colliders and rigid bodies that outlive the scene, and
 * computes the motion and pushes that drive them. Load walks the objects twice: first to number
 * the bodies, then to describe the colliders, which refer to a body by that number. Describe turns
 * one collider into a shape, with MeshOf supplying a mesh of its own for mesh colliders. SwingZ
 * and Kick depend on nothing but their arguments, so the same calls give the same input in every
 * run.
 */
#include "shipped_table.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/components/register_engine_components.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "game/setup/register_game_components.h"

namespace shipped {

namespace {

// Reads the scene file's mesh of a mesh collider through its reflected fields.
struct MeshReader {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    // Does nothing, like State and Operation below; a Reflect function can call them on its
    // visitor, so they have to exist for it to compile.
    template <class E> void Enum(std::initializer_list<std::pair<const char*, E>>) {}
    template <class M, class T> void Field(std::string_view name, T M::*member) {
        // The type test must happen at compile time, because the assignment would not compile for
        // fields of other types.
        if constexpr (std::is_same_v<T, std::vector<glm::vec3>>) {
            if (name == "vertices") {
                vertices = target->*member;
            }
        } else if constexpr (std::is_same_v<T, std::vector<int>>) {
            if (name == "triangles") {
                triangles = target->*member;
            }
        }
    }
    template <class M, class T> void State(std::string_view, T M::*) {}
    template <class F> void Operation(std::string_view, F) {}
    // Must be set before Reflect runs, since Field reads through it.
    const engine::MeshCollider* target = nullptr;
};

// Gives the caller a mesh of its own, never the collider's, so it stays valid after the scene is
// gone. The collider's ready mesh is preferred; without one, the mesh is put together from the
// vertices and triangles fields.
std::shared_ptr<engine::Mesh> MeshOf(const engine::MeshCollider& collider) {
    if (collider.GetMesh()) {
        return std::make_shared<engine::Mesh>(*collider.GetMesh());
    }
    MeshReader reader;
    reader.target = &collider;
    engine::MeshCollider::Reflect(reader);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = reader.vertices;
    for (int index : reader.triangles) {
        mesh->indices.push_back(static_cast<std::uint32_t>(index));
    }
    return mesh;
}

// Fills in the shape, and the mesh where there is one; everything else in the part is left to
// Load. Returns false for a collider of none of these four kinds, which Load then leaves out.
bool Describe(const engine::Collider& collider, Part& part) {
    using Kind = engine::ShapeDesc::Kind;
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        part.desc = {.kind = Kind::Box, .center = box->Center(), .size = box->Size()};
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        // The meaning of size depends on the kind: a sphere of radius 0.5 is stored as {0.5, 0,
        // 0}, a capsule as {radius, height, 0}.
        part.desc = {
            .kind = Kind::Sphere, .center = sphere->Center(), .size = {sphere->Radius(), 0, 0}};
    } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
        part.desc = {.kind = Kind::Capsule,
                     .center = capsule->Center(),
                     .size = {capsule->Radius(), capsule->Height(), 0},
                     .axis = capsule->Axis()};
    } else if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(&collider)) {
        part.mesh = MeshOf(*mesh);
        // desc.mesh is a plain pointer into what part.mesh owns. Copying the part shares that
        // mesh, so the pointer stays right in the copy.
        part.desc = {.kind = Kind::Mesh, .mesh = part.mesh.get()};
    } else {
        return false;
    }
    return true;
}

} // namespace

Table Load(const std::string& path) {
    Table table;
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
    engine::SceneLoad load = engine::LoadScene(path, registry);
    if (!load) {
        table.error = load.errors.empty() ? path + " did not load" : load.errors.front();
        return table;
    }
    // The scene belongs to load and goes when this function returns, so the table may hold copies
    // only, no pointers into the scene.
    const engine::Scene& scene = *load.scene;
    table.step = scene.Settings().physicsStep;
    // Runs parallel to table.bodies: the same index means the same body in both.
    std::vector<const engine::Rigidbody*> bodies;
    // Takes bodies of inactive objects too. The pass has to finish before the colliders are read,
    // because a collider may come earlier in the list than the object of its body.
    for (engine::SceneObject* object : scene.AllObjects()) {
        if (const auto* body = object->GetComponent<engine::Rigidbody>()) {
            const engine::Transform& t = object->GetTransform();
            table.bodies.push_back({t.Position(), t.Rotation(), body->IsKinematic(), body->Mass(),
                                    body->Drag(), body->RollingResistance()});
            bodies.push_back(body);
        }
    }
    for (engine::SceneObject* object : scene.AllObjects()) {
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        for (const engine::Collider* collider : object->GetComponents<engine::Collider>()) {
            Part part;
            if (!collider->Enabled() || !Describe(*collider, part)) {
                continue;
            }
            const engine::Transform& t = object->GetTransform();
            // A mirrored object with scale -2 counts as scale 2.
            part.scale = glm::abs(t.LossyScale());
            part.position = t.Position();
            part.rotation = t.Rotation();
            if (const engine::Rigidbody* body = collider->AttachedRigidbody()) {
                for (std::size_t i = 0; i < bodies.size(); ++i) {
                    if (bodies[i] == body) {
                        part.body = static_cast<int>(i);
                    }
                }
                const Body& owner = table.bodies[static_cast<std::size_t>(part.body)];
                // Undoes the body's pose: for a body at (1, 0, 0) without rotation, a part at (1,
                // 2, 0) ends up at (0, 2, 0). Scale plays no part here; it travels separately in
                // part.scale.
                const glm::quat inverse = glm::inverse(owner.rotation);
                part.position = inverse * (part.position - owner.position);
                part.rotation = inverse * part.rotation;
            }
            part.trigger = collider->IsTrigger();
            part.friction = collider->Friction();
            part.restitution = collider->Restitution();
            // Stays in world axes even when the part has a body, unlike the pose above. A zero
            // direction is kept as zero, since normalizing it would divide by zero.
            const glm::vec3 pass = t.Rotation() * collider->PassDirection();
            part.passDirection = glm::length(pass) > 0.0f ? glm::normalize(pass) : glm::vec3(0.0f);
            table.parts.push_back(part);
        }
    }
    return table;
}

// A sine of amplitude 0.06. Body 0 swings at 2 radians per second, body 2 at 3.4. The body number
// is also the phase, so at step 0 body 1 already stands at 0.06 * sin(1), about 0.05.
float SwingZ(int body, int step, float stepSeconds) {
    const float t = static_cast<float>(step) * stepSeconds;
    const float b = static_cast<float>(body);
    return 0.06f * std::sin(t * (2.0f + 0.7f * b) + b);
}

glm::vec3 Kick(glm::vec3 ballPosition, float mass, int n) {
    // Side and z repeat every 2 and every 3 pushes, which makes six spots: n = 0 gives (0.5, 0,
    // -0.2), n = 1 gives (-0.5, 0, 0), n = 2 gives (0.5, 0, 0.2). Expects n to be zero or more.
    const glm::vec3 spot{n % 2 == 0 ? 0.5f : -0.5f, 0, 0.2f * static_cast<float>(n % 3 - 1)};
    glm::vec3 toSpot = spot - ballPosition;
    toSpot.y = 0;
    // A ball almost on the spot has no usable direction to normalize, so it is pushed along +x.
    if (glm::length(toSpot) < 1e-3f) {
        toSpot = {1, 0, 0};
    }
    // An impulse of mass times 2 changes the speed by 2, whatever the mass.
    return glm::normalize(toSpot) * (mass * 2.0f);
}

} // namespace shipped
