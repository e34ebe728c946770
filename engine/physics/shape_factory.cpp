/*
 * Turns a collider's description into a Bullet shape, with the scale baked into its dimensions,
 * and records an inner and an outer radius around the shape's own origin. BuildShape clears the
 * old shape, refuses non-finite input and then builds by kind, leaving meshes to BuildMesh. The
 * center is only checked here, not applied to the shape or the radii.
 */
#include "engine/physics/shape_factory.h"

#include "engine/core/mesh.h"
#include "engine/physics/bullet_math.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

namespace {

// Bullet rounds convex edges by the margin; keep it well inside small shapes.
constexpr float kMaxMargin = 0.01f;

// A smallest half extent of 0.02 gives a margin of 0.004; from 0.05 upward the cap of 0.01 holds.
float MarginFor(float smallestHalfExtent) {
    return std::min(kMaxMargin, 0.2f * smallestHalfExtent);
}

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool BuildMesh(ColliderSlot& slot, const Mesh* mesh, glm::vec3 scale, bool convex,
               std::string& error) {
    if (!mesh) {
        error = "has no mesh";
        return false;
    }
    // The triangle loop below reads three indices at a time, so a count such as 4 is refused here.
    if (mesh->indices.empty() || mesh->indices.size() % 3 != 0) {
        error = "mesh has " + std::to_string(mesh->indices.size()) +
                " indices, expected a positive multiple of 3";
        return false;
    }
    // Both build paths look positions up by index unchecked, so every index is tested before
    // anything is built.
    for (std::size_t i = 0; i < mesh->indices.size(); ++i) {
        if (mesh->indices[i] >= mesh->positions.size()) {
            error = "mesh index " + std::to_string(i) + " is " + std::to_string(mesh->indices[i]) +
                    ", expected below " + std::to_string(mesh->positions.size());
            return false;
        }
    }
    float outer = 0.0f;
    for (glm::vec3 p : mesh->positions) {
        if (!Finite(p)) {
            error = "mesh has a position that is not a finite number";
            return false;
        }
        // Covers all positions, even those no triangle uses, so the radius may exceed the shape's
        // real reach.
        outer = std::max(outer, glm::length(p * scale));
    }
    slot.outerRadius = outer;
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (std::uint32_t index : mesh->indices) {
            // Passing false puts off the bounds update, which then runs once after the last point
            // instead of once per point.
            hull->addPoint(ToBullet(mesh->positions[index] * scale), false);
        }
        hull->recalcLocalAabb();
        hull->setMargin(0.001f);
        // An estimate taken from the outer radius; the hull's real inner extent is not measured.
        slot.innerRadius = 0.5f * outer;
        slot.shape = std::move(hull);
        return true;
    }
    auto triangles = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        triangles->addTriangle(ToBullet(mesh->positions[mesh->indices[i]] * scale),
                               ToBullet(mesh->positions[mesh->indices[i + 1]] * scale),
                               ToBullet(mesh->positions[mesh->indices[i + 2]] * scale));
    }
    slot.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    // Bullet's triangle shape keeps only a pointer to this data, so the slot must hold it for as
    // long as the shape lives.
    slot.triangles = std::move(triangles);
    slot.innerRadius = 0.0f;
    return true;
}

} // namespace

bool BuildShape(ColliderSlot& slot, const ShapeDesc& desc, glm::vec3 scale, bool convex,
                std::string& error) {
    // The shape goes before the triangles it may point to. After a failure the slot has no shape,
    // while the radii may still be those of the previous one.
    slot.shape.reset();
    slot.triangles.reset();
    if (!Finite(desc.size) || !Finite(desc.center) || !Finite(scale)) {
        error = "has a size that is not a finite number";
        return false;
    }
    switch (desc.kind) {
    case ShapeDesc::Kind::Box: {
        const glm::vec3 half = glm::abs(desc.size * scale) * 0.5f;
        const float smallest = std::min({half.x, half.y, half.z});
        auto box = std::make_unique<btBoxShape>(ToBullet(half));
        box->setMargin(MarginFor(smallest));
        slot.innerRadius = smallest;
        slot.outerRadius = glm::length(half);
        slot.shape = std::move(box);
        break;
    }
    case ShapeDesc::Kind::Sphere: {
        // Only the size is made positive, so the scale must already be absolute. Taking the
        // largest component keeps the sphere round under uneven scale.
        const float radius = std::abs(desc.size.x) * std::max({scale.x, scale.y, scale.z});
        slot.shape = std::make_unique<btSphereShape>(radius);
        slot.innerRadius = radius;
        slot.outerRadius = radius;
        break;
    }
    case ShapeDesc::Kind::Capsule: {
        int axis = desc.axis;
        if (axis < 0 || axis > 2) {
            // Not a failure: the text is set, but the build goes on with the y axis and returns
            // true.
            error = "capsule axis is " + std::to_string(axis) + ", expected 0, 1 or 2; using 1";
            axis = 1;
        }
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float radius = std::abs(desc.size.x) * across;
        const float height = std::abs(desc.size.y) * scale[axis];
        // The height includes both caps, while Bullet wants only the part between them. On axis 1
        // with size (0.5, 2) and scale (2, 1, 1), the radius is 1 and the height 2, which leaves
        // 0: a plain sphere.
        const float cylinder = std::max(0.0f, height - 2.0f * radius);
        if (axis == 0) {
            slot.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
        } else if (axis == 1) {
            slot.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
        } else {
            slot.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        }
        slot.innerRadius = radius;
        slot.outerRadius = radius + 0.5f * cylinder;
        break;
    }
    case ShapeDesc::Kind::Mesh:
        if (!BuildMesh(slot, desc.mesh, scale, convex, error)) {
            return false;
        }
        break;
    }
    return true;
}

} // namespace engine
