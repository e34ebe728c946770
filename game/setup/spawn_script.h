#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_template.h"
#include "engine/core/sequence.h"

namespace game {

// Sits outside any table and creates and removes whole tables. At most one table (root
// tagged "FootballTable") exists; while none does, a copy of the camera template keeps the
// screen drawn.
class SpawnScript : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    bool spawnTableOnStart = false;
    const engine::SceneTemplate* GenericFootballTable = nullptr;
    const engine::SceneTemplate* RedFootballTable = nullptr;
    const engine::SceneTemplate* UnlitFootballTable = nullptr;
    const engine::SceneTemplate* Camera = nullptr;
    const engine::SceneTemplate* MultiPlayerTable = nullptr;

    // Copies the table in at the origin, unless a table exists (refused with a warning;
    // a table removed this frame still exists until the frame ends).
    void LoadTable(const engine::SceneTemplate* table);
    // The same for the scene's template of that name whose root is tagged "FootballTable",
    // as a scene's control names it: a new table variant needs no entry here.
    void LoadTable(const std::string& templateName);
    // Removes the table and puts the stand-alone camera in its place.
    void DestroyTable();
    // Removes the table now and loads the named one once the removal has taken effect,
    // a frame later.
    void ChangeTable(const std::string& templateName);

    template <class R> static void Reflect(R& r) {
        r.Field("spawnTableOnStart", &SpawnScript::spawnTableOnStart);
        r.Field("GenericFootballTable", &SpawnScript::GenericFootballTable);
        r.Field("RedFootballTable", &SpawnScript::RedFootballTable);
        r.Field("UnlitFootballTable", &SpawnScript::UnlitFootballTable);
        r.Field("Camera", &SpawnScript::Camera);
        r.Field("MultiPlayerTable", &SpawnScript::MultiPlayerTable);
        r.Operation("LoadTable", static_cast<void (SpawnScript::*)(const std::string&)>(
                                     &SpawnScript::LoadTable));
        r.Operation("DestroyTable", &SpawnScript::DestroyTable);
        r.Operation("ChangeTable", &SpawnScript::ChangeTable);
    }

private:
    void OnStart() override;
    engine::Sequence LoadWhenRemoved(std::string templateName);
};

} // namespace game
