#include "game/setup/spawn_script.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/scene/template_store.h"
#include "game/setup/class_wide_state.h"

namespace game {

void SpawnScript::OnStart() {
    if (spawnTableOnStart) {
        LoadTable(GenericFootballTable);
        engine::Log::Info(Name() + "Start table loaded");
    }
}

void SpawnScript::LoadTable(const engine::SceneTemplate* table) {
    engine::Scene& scene = GetScene();
    if (!table) {
        engine::Log::Warning(Name() + " no table template set");
        return;
    }
    if (scene.FindWithTag("FootballTable")) {
        engine::Log::Warning(Name() + "ERROR: " + table->Name() + " is already loaded");
        return;
    }
    if (engine::SceneObject* camera = scene.Find("Camera(Clone)")) {
        scene.Remove(*camera);
    }
    // The flags shared by a class still hold what the last table left (a match cut off
    // mid-play leaves rods touchable); the new table starts at its start screen.
    ResetClassWideStateForNewTable();
    scene.SetPaused(false);
    if (engine::SceneObject* root = scene.Instantiate(*table)) {
        root->GetTransform().SetPosition(glm::vec3(0.0f));
        root->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void SpawnScript::LoadTable(const std::string& templateName) {
    const auto* templates = GetScene().FindSystem<engine::TemplateStore>();
    const engine::SceneTemplate* table = templates ? templates->Find(templateName) : nullptr;
    if (!table || table->Tag() != "FootballTable") {
        engine::Log::Warning(Name() + " no table template named \"" + templateName + "\"");
        return;
    }
    LoadTable(table);
}

void SpawnScript::DestroyTable() {
    engine::Scene& scene = GetScene();
    engine::SceneObject* table = scene.FindWithTag("FootballTable");
    if (!table) {
        engine::Log::Info(Name() + " table == null");
        return;
    }
    scene.Remove(*table);
    if (!Camera) {
        engine::Log::Warning(Name() + " no camera template set");
        return;
    }
    scene.Instantiate(*Camera);
}

void SpawnScript::ChangeTable(const std::string& templateName) {
    DestroyTable();
    StartSequence(LoadWhenRemoved(templateName));
}

engine::Sequence SpawnScript::LoadWhenRemoved(std::string templateName) {
    // A removal asked for within a frame takes effect at that frame's end; one asked for
    // between frames, at the end of the next.
    for (int frame = 0; frame < 2 && GetScene().FindWithTag("FootballTable"); ++frame) {
        co_await engine::NextFrame{};
    }
    LoadTable(templateName);
}

} // namespace game
