#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/components/register_engine_components.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/finger_tracker.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/json.h"
#include "engine/scene/scene_dump.h"
#include "engine/scene/scene_loader.h"
#include "game/control/touch_manager.h"
#include "game/setup/class_wide_state.h"
#include "game/setup/register_game_components.h"

namespace game::testing {

// A scene file as JSON, to be changed by a test before loading.
inline engine::Json ReadSceneFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return engine::Json::parse(text.str());
}

// The child named name of a scene-file object.
inline engine::Json& ChildNamed(engine::Json& object, std::string_view name) {
    for (engine::Json& child : object["children"]) {
        if (child["name"] == name) {
            return child;
        }
    }
    ADD_FAILURE() << "no child " << name;
    static engine::Json none;
    return none;
}

inline const std::string kShippedScene = TF_SOURCE_DIR "/assets/table.json";
inline const std::string kFixtures = TF_SOURCE_DIR "/tests/fixtures/game/";

constexpr float kFrame = 1.0f / 60.0f;

// Loads scenes with every engine and game component type, plays frames with fingers
// driven through the engine's finger tracker, and captures the log from the start.
class GameTest : public ::testing::Test {
protected:
    GameTest() {
        engine::RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
        ResetClassWideState();
        engine::Random::Seed(7);
    }
    ~GameTest() override { ResetClassWideState(); }

    // Loads the file; the table initializes at the first frame.
    void Load(const std::string& path) { Take(engine::LoadScene(path, registry)); }
    void LoadText(std::string_view text, const std::string& name = "fixture.json") {
        Take(engine::LoadSceneFromString(text, name, registry));
    }

    // Runs one frame with the fingers' touches.
    void Frame(float deltaTime = kFrame) {
        engine::InputFrame input;
        input.touches = fingers.MakeTouches(deltaTime);
        input.acceleration = acceleration;
        input.screenSize = screenSize;
        scene->SetInput(std::move(input));
        scene->Tick(deltaTime);
    }
    // Runs one frame with exactly these touches.
    void FrameWith(std::vector<engine::Touch> touches, float deltaTime = kFrame) {
        engine::InputFrame input;
        input.touches = std::move(touches);
        input.screenSize = screenSize;
        scene->SetInput(std::move(input));
        scene->Tick(deltaTime);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    engine::SceneObject& Object(std::string_view path) {
        engine::SceneObject* object = scene->FindByPath(path);
        if (!object) {
            ADD_FAILURE() << "no object " << path;
            std::abort();
        }
        return *object;
    }
    template <class T> T& Get(std::string_view path) {
        T* component = Object(path).GetComponent<T>();
        if (!component) {
            ADD_FAILURE() << "no component on " << path;
            std::abort();
        }
        return *component;
    }

    // The pixel at which the table's camera shows a world point.
    glm::vec2 Pixel(glm::vec3 world) {
        const glm::vec3 screen =
            scene->Find("Main Camera")->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0.0f) << "the point is behind the camera";
        return {screen.x, screen.y};
    }

    // A field or working state of the first component of that type on the object, as
    // the scene dump writes it: references as paths, enumerations by name.
    engine::Json Dumped(std::string_view path, std::string_view type, std::string_view field) {
        const engine::Json dump = engine::DumpScene(*scene, registry);
        for (const engine::Json& object : dump["objects"]) {
            if (object["path"] != path) {
                continue;
            }
            for (const engine::Json& component : object["components"]) {
                if (component["type"] == type) {
                    return component["fields"].at(std::string(field));
                }
            }
        }
        ADD_FAILURE() << "no " << type << " on " << path;
        return {};
    }

    engine::LogCapture log;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::Scene> scene;
    engine::FingerTracker fingers;
    glm::vec3 acceleration{0.0f, 0.0f, -1.0f};
    glm::vec2 screenSize{1920.0f, 1080.0f};

private:
    void Take(engine::SceneLoad load) {
        ASSERT_TRUE(load) << ::testing::PrintToString(load.errors);
        scene = std::move(load.scene);
    }
};

// The shipped table, initialized, with its rods touchable as a game start makes them.
class ShippedTableTest : public GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
        Frame();
        TouchManager::areRodsTouchable = true;
        log.Clear();
    }

    engine::SceneObject& Rod(std::string_view name) {
        return Object("FootballTable/Rods/" + std::string(name));
    }
    float RodZ(std::string_view name) { return Rod(name).GetTransform().Position().z; }
    // The pixel of the point at world z on the top line of the rod's touch capsule: a
    // finger there touches the rod exactly at that z.
    glm::vec2 RodPixel(std::string_view name, float z) {
        engine::SceneObject& rod = Rod(name);
        glm::vec3 point = rod.GetTransform().Position();
        point.y += rod.GetComponent<engine::CapsuleCollider>()->Radius();
        point.z = z;
        return Pixel(point);
    }
    engine::Color PoleColor(std::string_view rod) {
        return Get<engine::Renderer>("FootballTable/Rods/" + std::string(rod) + "/Pole")
            .GetMaterial()
            .GetColor();
    }
    // Moves a finger that is down to the pixel in even steps, one frame each, then holds
    // it for a frame so the rod reaches where the last step sent it.
    void Drag(int finger, glm::vec2 from, glm::vec2 to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            fingers.FingerMove(finger, from + (to - from) * (static_cast<float>(i) / frames));
            Frame();
        }
        Frame();
    }
};

} // namespace game::testing
