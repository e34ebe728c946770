/*
 * Ties each built-in component class to the name it is registered under, in one call that fills
 * the registry it is given.
 */
#include "engine/components/register_engine_components.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    // The name is written out rather than taken from the class, so a class can be renamed in C++
    // while its string stays the same. Changing a string means changing the scene files that use
    // it as well.
    registry.Add<Camera>("Camera");
    registry.Add<Renderer>("Renderer");
    registry.Add<Light>("Light");
    registry.Add<Animator>("Animator");
    registry.Add<AnimationClip>("AnimationClip");
    registry.Add<AudioSource>("AudioSource");
    registry.Add<Rigidbody>("Rigidbody");
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<SphereCollider>("SphereCollider");
    registry.Add<CapsuleCollider>("CapsuleCollider");
    registry.Add<MeshCollider>("MeshCollider");
}

} // namespace engine
