#pragma once

#include <string>

#include "engine/physics/rigidbody.h"
#include "game/play/ai_rod.h"
#include "game/play/catch_and_shoot.h"
#include "game_fixture.h"

namespace game::testing {

// The small table with its opponent rod "OppMidfield" driven by the AI. The ball is held
// still wherever a test puts it; a test edits file before Start.
class AiTest : public GameTest {
protected:
    void SetUp() override { file = ReadSceneFile(kFixtures + "small_table.json"); }

    engine::Json& Table() { return file["objects"][0]; }
    engine::Json& AiRodFields() {
        for (engine::Json& component : ChildNamed(Table(), "OppMidfield")["components"]) {
            if (component["type"] == "AiRod") {
                return component["fields"];
            }
        }
        ADD_FAILURE() << "no AiRod";
        static engine::Json none;
        return none;
    }
    // An opponent rod named name at x with one AI figure at z = 0.
    void AddOpponentRod(const std::string& name, float x) {
        Table()["children"].push_back({{"name", name},
                                       {"template", "Rod"},
                                       {"tag", "OpponentRod"},
                                       {"position", {x, 0.909, 0}},
                                       {"components", {{{"type", "AiRod"}}}},
                                       {"children",
                                        {{{"name", "Man"},
                                          {"tag", "OpponentLittleMan"},
                                          {"components",
                                           {{{"type", "LittleManScript"}},
                                            {{"type", "BoxCollider"}},
                                            {{"type", "AiMan"}}}}}}}});
    }
    // Loads the table with the table counted as touched, so figures catch.
    void Start() {
        Table()["components"][0]["fields"]["ballStartsKinematic"] = false;
        ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
        Frame();
        Body().SetKinematic(true);
        log.Clear();
    }
    void BallAt(glm::vec3 position) {
        Body().SetKinematic(true);
        Body().SetPosition(position);
    }
    engine::Rigidbody& Body() { return Get<engine::Rigidbody>("Table/Ball"); }
    AiRod& Ai(const std::string& rod = "OppMidfield") { return Get<AiRod>("Table/" + rod); }
    engine::Json State(const std::string& field, const std::string& rod = "OppMidfield") {
        return Dumped("Table/" + rod, "AiRod", field);
    }
    glm::vec3 RodPosition(const std::string& rod = "OppMidfield") {
        return Object("Table/" + rod).GetTransform().Position();
    }

    engine::Json file;
};

} // namespace game::testing
