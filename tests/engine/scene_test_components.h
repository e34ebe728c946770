/*
 * Supplies two components whose templated Reflect hands a visitor the text name and member pointer
 * of their fields, state and operations. Probe holds values and references for a scene to fill in,
 * while Recorder turns calls into text that a test can compare. RegisterTestComponents ties both
 * to the type names a scene writes, so it has to run on a registry before a scene using those
 * names is loaded.
 */
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene_template.h"
#include "engine/scene/component_registry.h"

// Small component types with a field of every kind a scene can set, shared by the
// scene loader, template, binding and dump tests.
namespace engine::scene_test {

// The values leave a gap: Wild is third in the list but has the value 5, so a position in the list
// cannot stand in for the value.
enum class Mood { Calm = 0, Nervous = 1, Wild = 5 };

// Reflects a field of its own that every derived type inherits.
class Base : public Component {
public:
    template <class R> static void Reflect(R& r) { r.Field("weight", &Base::weight_); }
    float Weight() const { return weight_; }

private:
    float weight_ = 0.5f;
};

class Probe : public Base {
public:
    template <class R> static void Reflect(R& r) {
        // Probe's static Reflect hides the one in Base, so without this call the visitor would not
        // see weight.
        Base::Reflect(r);
        // The template keyword is required because the type of r depends on R; without it the <
        // would parse as less-than.
        r.template Enum<Mood>(
            {{"Calm", Mood::Calm}, {"Nervous", Mood::Nervous}, {"Wild", Mood::Wild}});
        r.Field("flag", &Probe::flag);
        r.Field("count", &Probe::count);
        r.Field("speed", &Probe::speed);
        r.Field("label", &Probe::label);
        r.Field("offset", &Probe::offset);
        r.Field("direction", &Probe::direction);
        r.Field("tint", &Probe::tint);
        r.Field("mood", &Probe::mood);
        r.Field("moods", &Probe::moods);
        r.Field("speeds", &Probe::speeds);
        r.Field("labels", &Probe::labels);
        r.Field("points", &Probe::points);
        r.Field("target", &Probe::target);
        r.Field("partner", &Probe::partner);
        r.Field("partners", &Probe::partners);
        r.Field("spawn", &Probe::spawn);
        r.Field("onClick", &Probe::onClick);
        r.State("hits", &Probe::hits_);
        r.Operation("Hit", &Probe::Hit);
    }

    void Hit() { ++hits_; }
    int Hits() const { return hits_; }

    bool flag = false;
    int count = 7;
    float speed = 1.5f;
    std::string label = "default";
    glm::vec2 offset{0.0f};
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    Color tint{1.0f};
    Mood mood = Mood::Calm;
    std::vector<Mood> moods;
    std::vector<float> speeds;
    std::vector<std::string> labels;
    std::vector<glm::vec3> points;
    // The pointers start out null, and Probe does not delete what they point to.
    SceneObject* target = nullptr;
    Probe* partner = nullptr;
    std::vector<Probe*> partners;
    const SceneTemplate* spawn = nullptr;
    Event onClick;

private:
    int hits_ = 0;
};

// Operations of every bindable kind; each call is written down with its argument.
class Recorder : public Component {
public:
    template <class R> static void Reflect(R& r) {
        r.Operation("Reset", &Recorder::Reset);
        r.Operation("AddInt", &Recorder::AddInt);
        r.Operation("AddFloat", &Recorder::AddFloat);
        r.Operation("SetFlag", &Recorder::SetFlag);
        r.Operation("Say", &Recorder::Say);
    }

    // Adds an entry like the other operations do; it does not empty calls.
    void Reset() { calls.push_back("Reset"); }
    void AddInt(int n) { calls.push_back("AddInt " + std::to_string(n)); }
    // std::to_string prints six decimals, so AddFloat(1.5f) is written as "AddFloat 1.500000".
    void AddFloat(float f) { calls.push_back("AddFloat " + std::to_string(f)); }
    void SetFlag(bool b) { calls.push_back(std::string("SetFlag ") + (b ? "true" : "false")); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }

    std::vector<std::string> calls;
};

inline void RegisterTestComponents(ComponentRegistry& registry) {
    registry.Add<Probe>("Probe");
    registry.Add<Recorder>("Recorder");
}

} // namespace engine::scene_test
