/*
 * Loads a scene whose button event is bound to operations on other components, and checks what
 * happens when the event is invoked. Recorder writes down each call as text and Probe counts its
 * hits, so the tests can compare order and arguments. The last test uses an Event directly,
 * without a scene file.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_loader.h"
#include "scene_test_components.h"

namespace engine {
namespace {

using scene_test::Probe;
using scene_test::Recorder;

// Covers calls with no argument and with whole, decimal, boolean and text ones. The button's
// targets include itself and objects listed after it, so binding has to wait until all objects
// exist.
constexpr const char* kMenu = R"({"objects": [
    {"name": "Menu", "children": [{"name": "Start", "components": [{"type": "Probe", "fields": {
        "onClick": [
            {"target": "Table", "component": "Recorder", "operation": "Reset"},
            {"target": "Table", "component": "Recorder", "operation": "AddInt", "argument": 3},
            {"target": "Table", "component": "Recorder", "operation": "AddFloat", "argument": 2},
            {"target": "Table", "component": "Recorder", "operation": "SetFlag", "argument": true},
            {"target": "Table", "component": "Recorder", "operation": "Say", "argument": "go"},
            {"target": "Menu/Start", "component": "Probe", "operation": "Hit"},
            {"target": "Other", "component": "Recorder", "operation": "AddInt", "argument": -1}
        ]}}]}]},
    {"name": "Table", "components": [{"type": "Recorder"}]},
    {"name": "Other", "components": [{"type": "Recorder"}]}
]})";

class SceneBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_test::RegisterTestComponents(registry);
        SceneLoad load = LoadSceneFromString(kMenu, "menu.json", registry);
        // Checked before the scene is moved out, because the pointers below are looked up in it.
        ASSERT_TRUE(load) << ::testing::PrintToString(load.errors);
        scene = std::move(load.scene);
        button = scene->FindByPath("Menu/Start")->GetComponent<Probe>();
        table = scene->FindByPath("Table")->GetComponent<Recorder>();
        other = scene->FindByPath("Other")->GetComponent<Recorder>();
    }

    // Declared before the scene, so it is destroyed after it.
    ComponentRegistry registry;
    std::unique_ptr<Scene> scene;
    Probe* button = nullptr;
    Recorder* table = nullptr;
    Recorder* other = nullptr;
};

TEST_F(SceneBindingTest, InvokeCallsEveryBindingInOrderWithItsArgument) {
    EXPECT_TRUE(table->calls.empty()) << "loading binds, it does not call";

    button->onClick.Invoke();

    // The file gives AddFloat the whole number 2, and the recorded 2.000000 shows that it arrived
    // as a float.
    EXPECT_EQ(table->calls, (std::vector<std::string>{"Reset", "AddInt 3", "AddFloat 2.000000",
                                                      "SetFlag true", "Say go"}));
    EXPECT_EQ(button->Hits(), 1);
    EXPECT_EQ(other->calls, std::vector<std::string>{"AddInt -1"});
}

TEST_F(SceneBindingTest, ACallWhoseTargetWasRemovedIsSkipped) {
    scene->Remove(*scene->FindByPath("Other"));
    // The removed object is expected to be gone only after this tick. The pointer in other must
    // not be used from here on.
    scene->Tick(0.01f);
    ASSERT_EQ(scene->FindByPath("Other"), nullptr);

    button->onClick.Invoke();

    EXPECT_EQ(table->calls.size(), 5u);
    EXPECT_EQ(button->Hits(), 1) << "calls after the removed target still run";
    // The call stays in the list with its operation and argument; only its target becomes null.
    const Event::Call& removed = button->onClick.Calls().back();
    EXPECT_EQ(removed.Target(), nullptr);
    EXPECT_EQ(removed.Operation(), "AddInt");
    EXPECT_EQ(std::get<int>(removed.Argument()), -1);
}

TEST(EventTest, CallsAddedWhileInvokingRunFromTheNextInvoke) {
    Scene scene;
    Recorder& recorder = scene.CreateObject("r").AddComponent<Recorder>();
    Event event;
    // The callback adds to the list that is being walked, and captures the event by reference, so
    // the event must outlive its calls.
    event.Add(recorder, "Recorder", "Grow", {}, [&event](Component& target, const EventArgument&) {
        auto& self = static_cast<Recorder&>(target);
        self.calls.push_back("grow");
        event.Add(self, "Recorder", "Added", {}, [](Component& added, const EventArgument&) {
            static_cast<Recorder&>(added).calls.push_back("added");
        });
    });

    event.Invoke();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"grow"});
    // The list now holds Grow and one Added. Both run, and Grow adds a second Added that has to
    // wait for a third Invoke.
    event.Invoke();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"grow", "grow", "added"}));
}

} // namespace
} // namespace engine
