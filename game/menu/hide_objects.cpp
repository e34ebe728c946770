/*
 * Records each object's pose and button state at start-up, hides the objects at once or through a
 * delayed sequence, and restores the record while they are hidden, so that Show need only activate
 * them. Records and objects are matched by index, so the list must keep its order after OnStart.
 */
#include "game/menu/hide_objects.h"

#include "engine/core/scene_object.h"

namespace game {

void HideObjects::OnStart() {
    poses_.clear();
    for (engine::SceneObject* object : objects) {
        Pose pose;
        if (object) {
            const engine::Transform& t = object->GetTransform();
            pose = {t.LocalPosition(), t.LocalRotation(), t.LocalScale(), true, {}};
            if (const engine::Button* button = object->GetComponent<engine::Button>()) {
                pose.interactable = button->Interactable();
                pose.colors = button->Colors();
            }
        }
        // An empty entry gets a default pose too, which keeps the indexes in step.
        poses_.push_back(pose);
    }
}

void HideObjects::Hide() {
    // Controls on their way out take no more clicks: a second tap on a leaving start
    // button would start a second game.
    for (engine::SceneObject* object : objects) {
        if (engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr) {
            button->SetEnabled(false);
        }
    }
    if (delay > 0.0f) {
        StartSequence(HideLater());
    } else {
        HideNow();
    }
}

engine::Sequence HideObjects::HideLater() {
    co_await engine::WaitSeconds{delay};
    HideNow();
}

void HideObjects::HideNow() {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        engine::SceneObject* object = objects[i];
        if (!object) {
            continue;
        }
        // Deactivated first, so the jump back to the old pose is not seen.
        object->SetActive(false);
        if (i >= poses_.size()) {
            continue;
        }
        const Pose& pose = poses_[i];
        engine::Transform& t = object->GetTransform();
        t.SetLocalPosition(pose.position);
        t.SetLocalRotation(pose.rotation);
        t.SetLocalScale(pose.scale);
        if (engine::Button* button = object->GetComponent<engine::Button>()) {
            // Undoes the disabling in Hide; otherwise the button would come back deaf to clicks.
            button->SetEnabled(true);
            button->SetInteractable(pose.interactable);
            button->SetColors(pose.colors);
        }
    }
}

void HideObjects::FinishPendingHide() {
    if (LiveSequenceCount() > 0) {
        // The waiting sequence is stopped first, or it would hide the controls again later,
        // perhaps after Show.
        StopAllSequences();
        HideNow();
    }
}

void HideObjects::Show() {
    for (engine::SceneObject* object : objects) {
        if (object) {
            object->SetActive(true);
        }
    }
}

} // namespace game
