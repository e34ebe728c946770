#include "engine/scene/scene_loader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/scene/component_registry.h"
#include "engine/scene/json_parse.h"
#include "engine/scene/json_values.h"
#include "engine/scene/load_errors.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_expander.h"
#include "engine/scene/template_store.h"

namespace engine {

namespace {

// The shipped scene is under 100 KB; the bound keeps a device or a runaway file out.
constexpr std::size_t kMaxSceneBytes = 16 << 20;
// Steps outside this range either hang the frame loop or miss every contact.
constexpr float kMinPhysicsStep = 0.001f;
constexpr float kMaxPhysicsStep = 0.1f;
constexpr float kMaxMaxFrameTime = 1.0f;

bool ReadFile(const std::filesystem::path& path, std::string& text, std::string& failure) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        failure = std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    std::size_t read = 0;
    while (text.size() <= kMaxSceneBytes &&
           (read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, read);
    }
    bool ok = !std::ferror(file);
    if (!ok) {
        failure = std::strerror(errno);
    } else if (text.size() > kMaxSceneBytes) {
        failure = "larger than " + std::to_string(kMaxSceneBytes >> 20) + " MiB";
        ok = false;
    }
    std::fclose(file);
    return ok;
}

SceneSettings ReadSettings(const Json& json, LoadErrors& errors) {
    SceneSettings settings;
    const JsonPointer where("/settings");
    if (!json.is_object()) {
        errors.Add(where,
                   "expected an object {\"physicsStep\", \"maxFrameTime\"}, got " + Preview(json));
        return settings;
    }
    struct Key {
        const char* name;
        float* field;
        float low; // exclusive when 0
        float high;
        const char* range;
    };
    const Key keys[] = {
        {"physicsStep", &settings.physicsStep, kMinPhysicsStep, kMaxPhysicsStep, "0.001 to 0.1"},
        {"maxFrameTime", &settings.maxFrameTime, 0.0f, kMaxMaxFrameTime, "above 0, up to 1"}};
    for (const auto& [key, value] : json.items()) {
        const Key* target = nullptr;
        for (const Key& candidate : keys) {
            target = key == candidate.name ? &candidate : target;
        }
        const auto seconds = FloatFromJson(value);
        if (!target) {
            errors.Add(where / key,
                       "unknown key \"" + key + "\" (settings has physicsStep, maxFrameTime)");
        } else if (!seconds || *seconds <= 0.0f || *seconds < target->low ||
                   *seconds > target->high) {
            errors.Add(where / key, "expected a number of seconds " + std::string(target->range) +
                                        ", got " + Preview(value));
        } else {
            *target->field = *seconds;
        }
    }
    return settings;
}

// Scenes make themselves current as they are made; a failed load must not leave the
// scratch scenes' mark behind.
class CurrentSceneGuard {
public:
    CurrentSceneGuard() : previous_(Scene::Current()) {}
    ~CurrentSceneGuard() {
        if (!kept_ && previous_) {
            previous_->MakeCurrent();
        }
    }
    void Keep(Scene& scene) {
        scene.MakeCurrent();
        kept_ = true;
    }

private:
    Scene* previous_;
    bool kept_ = false;
};

// The file's top level: an object of settings, templates and objects. False when it is
// no object at all.
bool CheckTopLevel(const Json& document, LoadErrors& errors) {
    if (!document.is_object()) {
        errors.AddForFile("expected an object {\"settings\", \"templates\", \"objects\"}, got " +
                          Preview(document));
        return false;
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "settings" && key != "templates" && key != "objects") {
            errors.Add(JsonPointer() / key,
                       "unknown key \"" + key + "\" (a scene has settings, templates, objects)");
        }
    }
    return true;
}

// False, with the reasons, when a section is not what it must be for anything to be built.
bool CheckSections(const Json& templates, const Json& objects, LoadErrors& errors) {
    if (!templates.is_object()) {
        errors.Add(JsonPointer("/templates"),
                   "expected an object of templates {\"name\": object}, got " + Preview(templates));
    }
    if (!objects.is_array()) {
        errors.Add(JsonPointer("/objects"),
                   "expected a list of objects [...], got " + Preview(objects));
    }
    return templates.is_object() && objects.is_array();
}

// What the file describes, templates applied: each usable template and each usable root.
struct ScenePlans {
    std::vector<std::pair<std::string, std::unique_ptr<ObjectPlan>>> templates;
    std::vector<std::unique_ptr<ObjectPlan>> roots;
};

ScenePlans ExpandPlans(const Json& templates, const Json& objects, LoadErrors& errors) {
    SceneExpander expander(templates, errors);
    ScenePlans plans;
    for (const auto& [name, content] : templates.items()) {
        if (auto plan = expander.ExpandTemplate(name)) {
            plans.templates.emplace_back(name, std::move(plan));
        }
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (auto root = expander.Expand(objects[i], JsonPointer("/objects") / i, nullptr)) {
            plans.roots.push_back(std::move(root));
        }
    }
    expander.CheckSiblings(plans.roots);
    return plans;
}

// Builds the roots into scene and stores the templates in it for copies at run time.
void BuildScene(Scene& scene, ScenePlans& plans, const ComponentRegistry& registry,
                const std::string& fileName, LoadErrors& errors) {
    TemplateStore& store = scene.System<TemplateStore>();
    const auto sharedRegistry = std::make_shared<const ComponentRegistry>(registry);
    std::vector<const ObjectPlan*> storedPlans;
    for (auto& [name, plan] : plans.templates) {
        storedPlans.push_back(plan.get());
        store.Add(name, std::move(plan), sharedRegistry, fileName);
    }

    SceneBuilder builder(registry, scene, &store, errors);
    for (const auto& root : plans.roots) {
        builder.Build(*root, scene, nullptr);
    }
    builder.SetFields();

    // A template may be copied only at run time: build each once on its own, so its
    // content is checked even when the file never uses it.
    Scene scratch;
    SceneBuilder checker(registry, scene, &store, errors);
    for (const ObjectPlan* plan : storedPlans) {
        checker.Build(*plan, scratch, nullptr);
    }
    checker.SetFields();
}

} // namespace

SceneLoad LoadScene(const std::filesystem::path& path, const ComponentRegistry& registry) {
    std::string text;
    std::string failure;
    if (!ReadFile(path, text, failure)) {
        return {nullptr, {path.string() + ": cannot read the file: " + failure}};
    }
    return LoadSceneFromString(text, path.string(), registry);
}

SceneLoad LoadSceneFromString(std::string_view text, const std::string& fileName,
                              const ComponentRegistry& registry) {
    LoadErrors errors(fileName);
    const std::optional<Json> document = ParseSceneJson(text, errors);
    if (!document || !CheckTopLevel(*document, errors)) {
        return {nullptr, errors.Texts()};
    }
    const SceneSettings settings = document->contains("settings")
                                       ? ReadSettings((*document)["settings"], errors)
                                       : SceneSettings{};

    static const Json kNoTemplates = Json::object();
    static const Json kNoObjects = Json::array();
    const Json& templates =
        document->contains("templates") ? (*document)["templates"] : kNoTemplates;
    const Json& objects = document->contains("objects") ? (*document)["objects"] : kNoObjects;
    if (!CheckSections(templates, objects, errors)) {
        return {nullptr, errors.Texts()};
    }
    ScenePlans plans = ExpandPlans(templates, objects, errors);

    CurrentSceneGuard current;
    auto scene = std::make_unique<Scene>(settings);
    BuildScene(*scene, plans, registry, fileName, errors);
    if (!errors.Empty()) {
        return {nullptr, errors.Texts()};
    }
    current.Keep(*scene);
    return {std::move(scene), {}};
}

} // namespace engine
