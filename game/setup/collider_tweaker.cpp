/*
 * Moves a capsule's centre along z and sets its height; both modes share one helper and differ
 * only in the numbers.
 */
#include "game/setup/collider_tweaker.h"

namespace game {

namespace {

void Reshape(engine::CapsuleCollider& capsule, float centerZ, float height) {
    // The whole centre is read and written back so that x and y keep their values.
    glm::vec3 center = capsule.Center();
    center.z = centerZ;
    capsule.SetCenter(center);
    capsule.SetHeight(height);
}

} // namespace

void ColliderTweaker::AlterColliderForSingleplayer(engine::CapsuleCollider& capsule) {
    Reshape(capsule, 0.0f, 1.5f);
}

void ColliderTweaker::AlterColliderForMultiplayer(engine::CapsuleCollider& capsule,
                                                  float distance) {
    Reshape(capsule, distance, 0.9f);
}

} // namespace game
