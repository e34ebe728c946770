#include <algorithm>
#include <cctype>

#include "game_fixture.h"

namespace game::testing {
namespace {

// One edit of the shipped scene: the JSON pointer of a component or an object to remove.
struct Removal {
    std::string name; // for the test's name
    std::string pointer;
};

void PrintTo(const Removal& removal, std::ostream* out) {
    *out << removal.pointer;
}

void CollectObject(const engine::Json& object, const std::string& pointer,
                   std::vector<Removal>& out) {
    const std::string name = object.value("name", object.value("template", std::string("?")));
    out.push_back({name, pointer});
    if (object.contains("components")) {
        const engine::Json& components = object["components"];
        for (std::size_t i = 0; i < components.size(); ++i) {
            out.push_back({name + "_" + components[i].value("type", std::string("?")),
                           pointer + "/components/" + std::to_string(i)});
        }
    }
    if (object.contains("children")) {
        const engine::Json& children = object["children"];
        for (std::size_t i = 0; i < children.size(); ++i) {
            CollectObject(children[i], pointer + "/children/" + std::to_string(i), out);
        }
    }
}

// Every template and object of the shipped scene, and every component of one.
std::vector<Removal> ShippedSceneRemovals() {
    const engine::Json file = ReadSceneFile(kShippedScene);
    std::vector<Removal> removals;
    for (const auto& item : file["templates"].items()) {
        CollectObject(item.value(), "/templates/" + item.key(), removals);
    }
    const engine::Json& objects = file["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        CollectObject(objects[i], "/objects/" + std::to_string(i), removals);
    }
    for (std::size_t i = 0; i < removals.size(); ++i) {
        std::string& name = removals[i].name;
        std::erase_if(name, [](unsigned char c) { return !std::isalnum(c); });
        name = std::to_string(i) + "_" + name;
    }
    return removals;
}

void Erase(engine::Json& file, const engine::JsonPointer& pointer) {
    engine::Json& parent = file[pointer.parent_pointer()];
    if (parent.is_array()) {
        parent.erase(std::stoul(pointer.back()));
    } else if (parent.is_object()) {
        parent.erase(pointer.back());
    }
}

class SceneSweepTest : public GameTest, public ::testing::WithParamInterface<Removal> {};

// A scene missing any one part either loads and survives play, or is refused with a
// message; references to a removed object are cleared as a user would clear them.
TEST_P(SceneSweepTest, LoadsAndPlaysOrIsRefused) {
    engine::Json file = ReadSceneFile(kShippedScene);
    Erase(file, engine::JsonPointer(GetParam().pointer));
    engine::SceneLoad load;
    for (int attempt = 0; attempt < 50; ++attempt) {
        load = engine::LoadSceneFromString(file.dump(), "fixture.json", registry);
        std::vector<engine::JsonPointer> references;
        for (const std::string& error : load.errors) {
            // "fixture.json: /json/pointer: no object at path ..."
            const std::string file = "fixture.json: ";
            const std::size_t end = error.find(": no object at path ");
            if (error.starts_with(file + "/") && end != std::string::npos) {
                references.emplace_back(error.substr(file.size(), end - file.size()));
            }
        }
        if (load || references.size() != load.errors.size()) {
            break;
        }
        // Later entries of a list first, so earlier pointers stay valid.
        std::sort(references.begin(), references.end(),
                  [](const auto& a, const auto& b) { return a.to_string() > b.to_string(); });
        for (const engine::JsonPointer& reference : references) {
            Erase(file, reference);
        }
    }
    if (!load) {
        ASSERT_FALSE(load.errors.empty());
        for (const std::string& error : load.errors) {
            EXPECT_EQ(error.rfind("fixture.json: ", 0), 0u) << error;
        }
        return;
    }
    scene = std::move(load.scene);
    TouchManager::areRodsTouchable = true;
    Frame();
    // A tap on the start button's place, then a drag over the blue rods and the ball.
    fingers.FingerDown(0, {960, 540});
    Frames(2);
    fingers.FingerUp(0);
    Frames(10);
    fingers.FingerDown(1, {600, 200});
    for (int i = 0; i < 40; ++i) {
        fingers.FingerMove(1, {600.0f + 20.0f * i, 200.0f + 15.0f * i});
        Frame();
    }
    fingers.FingerUp(1);
    Frames(7);
    for (const char* path : {"FootballTable/Ball", "FootballTable"}) {
        if (const engine::SceneObject* object = scene->FindByPath(path)) {
            const glm::vec3 position = object->GetTransform().Position();
            EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) &&
                        std::isfinite(position.z))
                << path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedScene, SceneSweepTest, ::testing::ValuesIn(ShippedSceneRemovals()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace game::testing
