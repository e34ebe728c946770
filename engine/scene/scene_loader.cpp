/*
 * Loads a scene as a state machine: each Step runs the handler of the current stage, and the
 * handler or Step itself picks the next one. JSON is first expanded into plans, then a scene is
 * built from the plans, then fields are set, and last the templates are built on their own in a
 * scratch scene. An unreadable file, unparsable text or a wrong top-level shape ends the load at
 * once. Other problems collect in one LoadErrors while work goes on, and Finish decides from it
 * whether the scene is handed over or dropped.
 */
#include "engine/scene/scene_loader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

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

// Appends to text, whose size counts toward the limit, so it must come in empty. failure is set
// only when the result is false.
bool ReadFile(const std::filesystem::path& path, std::string& text, std::string& failure) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        failure = std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    std::size_t read = 0;
    // The test is <= so that a file of exactly 16 MiB gets one more read: 0 bytes then means it
    // fits, anything more takes text over the limit and ends the loop.
    while (text.size() <= kMaxSceneBytes &&
           (read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, read);
    }
    // fread gives 0 both at the end of the file and on an error; only ferror tells them apart.
    bool ok = !std::ferror(file);
    if (!ok) {
        // Taken before fclose, which may change errno.
        failure = std::strerror(errno);
    } else if (text.size() > kMaxSceneBytes) {
        failure = "larger than " + std::to_string(kMaxSceneBytes >> 20) + " MiB";
        ok = false;
    }
    std::fclose(file);
    return ok;
}

// Starts from the defaults and overwrites only values that pass. A bad key is reported and
// skipped, so the settings are usable for the rest of the load even though the error fails it in
// Finish.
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
        // The unknown key comes first because the range test dereferences target. The <= 0 test
        // there is what makes a low of 0 exclusive: a maxFrameTime of 0 is not below its low, yet
        // is refused.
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
    // Must run before the load makes its first Scene, or previous_ would be that scene. The
    // pointer does not own: the earlier scene has to stay alive until the guard is gone or Keep
    // was called.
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

} // namespace

// Runs the stepwise load to its end in one call. For an unreadable file the very first Step
// answers false and Take has the message.
SceneLoad LoadScene(const std::filesystem::path& path, const ComponentRegistry& registry) {
    SceneLoading loading(path, registry);
    while (loading.Step()) {
    }
    return loading.Take();
}

SceneLoad LoadSceneFromString(std::string_view text, const std::string& fileName,
                              const ComponentRegistry& registry) {
    SceneLoading loading(std::string(text), fileName, registry);
    while (loading.Step()) {
    }
    return loading.Take();
}

// Lives at a fixed address behind state_, which matters because its members refer to one another:
// expander to errors and the templates JSON, templates and objects into document. Do not replace
// document after Parse.
struct SceneLoading::State {
    enum class Stage {
        Read,
        Parse,
        ExpandTemplates,
        ExpandObjects,
        MakeScene,
        Build,
        SetFields,
        CheckTemplates,
        CheckFields,
        Finish,
        Done
    };

    // An empty path means the text is already in hand, so Read is skipped. errors and stage are
    // initialised from the members fileName and path, as the parameters are moved from by then;
    // those members must stay declared before them.
    State(std::filesystem::path filePath, std::string fileText, std::string name,
          const ComponentRegistry& types)
        : path(std::move(filePath)), text(std::move(fileText)), fileName(std::move(name)),
          registry(types), errors(fileName), stage(path.empty() ? Stage::Parse : Stage::Read) {}

    void Read();
    void Parse();
    void ExpandTemplate();
    void ExpandObject();
    void MakeScene();
    void BuildObject();
    void CheckTemplate();
    void Finish();
    void Fail() {
        outcome = {nullptr, errors.Texts()};
        stage = Stage::Done;
    }

    std::filesystem::path path;
    std::string text;
    std::string fileName;
    const ComponentRegistry& registry;
    LoadErrors errors;
    Stage stage;
    // Position within the current stage, shared by ExpandTemplates, ExpandObjects and
    // CheckTemplates. Each sets it back to 0 on leaving, since the next one counts from there.
    std::size_t next = 0;

    std::optional<Json> document;
    const Json* templates = nullptr;
    const Json* objects = nullptr;
    SceneSettings settings;
    std::vector<std::string> templateNames;
    std::optional<SceneExpander> expander;
    std::vector<std::pair<std::string, std::unique_ptr<ObjectPlan>>> templatePlans;
    std::vector<std::unique_ptr<ObjectPlan>> roots;

    // Declared before scene so that it is destroyed after it: when a load is abandoned halfway,
    // the unfinished scene goes first and the guard then makes the earlier one current again.
    std::optional<CurrentSceneGuard> current;
    std::unique_ptr<Scene> scene;
    // Raw pointers to plans handed to the TemplateStore, read again in CheckTemplate, so the store
    // must keep those plans alive and in place until then.
    std::vector<const ObjectPlan*> storedPlans;
    std::optional<SceneBuilder> builder;
    // What is still to be built, the next on top: a plan and the object it goes under.
    std::vector<std::pair<const ObjectPlan*, SceneObject*>> toBuild;
    // A template may be copied only at run time: each is built once on its own, so its
    // content is checked even when the file never uses it.
    std::optional<Scene> scratch;
    std::optional<SceneBuilder> checker;

    SceneLoad outcome;
};

void SceneLoading::State::Read() {
    std::string failure;
    if (!ReadFile(path, text, failure)) {
        // Filled in directly instead of through Fail, since the message concerns the file and not
        // a place in its JSON.
        outcome = {nullptr, {path.string() + ": cannot read the file: " + failure}};
        stage = Stage::Done;
        return;
    }
    stage = Stage::Parse;
}

void SceneLoading::State::Parse() {
    document = ParseSceneJson(text, errors);
    text = {};
    if (!document) {
        Fail();
        return;
    }
    if (!document->is_object()) {
        errors.AddForFile("expected an object {\"settings\", \"templates\", \"objects\"}, got " +
                          Preview(*document));
        Fail();
        return;
    }
    // An unknown key does not stop the load here, so problems further down are reported in the
    // same run.
    for (const auto& [key, value] : document->items()) {
        if (key != "settings" && key != "templates" && key != "objects") {
            errors.Add(JsonPointer() / key,
                       "unknown key \"" + key + "\" (a scene has settings, templates, objects)");
        }
    }
    settings = document->contains("settings") ? ReadSettings((*document)["settings"], errors)
                                              : SceneSettings{};

    // Static because templates, objects and the expander go on pointing at them after Parse
    // returns.
    static const Json kNoTemplates = Json::object();
    static const Json kNoObjects = Json::array();
    templates = document->contains("templates") ? &(*document)["templates"] : &kNoTemplates;
    objects = document->contains("objects") ? &(*document)["objects"] : &kNoObjects;
    if (!templates->is_object()) {
        errors.Add(JsonPointer("/templates"),
                   "expected an object of templates {\"name\": object}, got " +
                       Preview(*templates));
    }
    if (!objects->is_array()) {
        errors.Add(JsonPointer("/objects"),
                   "expected a list of objects [...], got " + Preview(*objects));
    }
    // Tested only after both messages had their chance, so a file with both lists wrong hears of
    // both.
    if (!templates->is_object() || !objects->is_array()) {
        Fail();
        return;
    }
    for (const auto& [name, content] : templates->items()) {
        templateNames.push_back(name);
    }
    expander.emplace(*templates, errors);
    stage = Stage::ExpandTemplates;
}

void SceneLoading::State::ExpandTemplate() {
    if (next == templateNames.size()) {
        next = 0;
        stage = Stage::ExpandObjects;
        return;
    }
    const std::string& name = templateNames[next++];
    // An unusable template is left out and the load goes on. Positions then differ from
    // templateNames, which is why the name is stored beside the plan.
    if (auto plan = expander->ExpandTemplate(name)) {
        templatePlans.emplace_back(name, std::move(plan));
    }
}

void SceneLoading::State::ExpandObject() {
    if (next == objects->size()) {
        next = 0;
        stage = Stage::MakeScene;
        return;
    }
    // The pointer counts from 0, so the third object is /objects/2. A root has no enclosing
    // object, hence no anchor.
    if (auto root = expander->Expand((*objects)[next], JsonPointer("/objects") / next, nullptr)) {
        roots.push_back(std::move(root));
    }
    ++next;
}

void SceneLoading::State::MakeScene() {
    // Roots are siblings too, and can be compared only now that all of them are expanded.
    expander->CheckSiblings(roots);
    current.emplace();
    scene = std::make_unique<Scene>(settings);
    TemplateStore& store = scene->System<TemplateStore>();
    // One copy of the registry shared by all stored templates: the caller's has to outlive only
    // the loading, while the store stays with the scene.
    const auto sharedRegistry = std::make_shared<const ComponentRegistry>(registry);
    for (auto& [name, plan] : templatePlans) {
        // Must come before the move in the next statement, after which plan may be empty.
        storedPlans.push_back(plan.get());
        store.Add(name, std::move(plan), sharedRegistry, fileName);
    }
    builder.emplace(registry, *scene, &store, errors);
    // Pushed in reverse so that the first root is on top. With roots A (children A1, A2) and B,
    // the stack holds B, A; popping A pushes A2, A1, and the order built is A, A1, A2, B.
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        toBuild.emplace_back(root->get(), nullptr);
    }
    stage = Stage::Build;
}

// Builds one object per call, parents before children. Fields wait until the stack is empty, so
// they are set when the whole tree exists.
void SceneLoading::State::BuildObject() {
    if (toBuild.empty()) {
        stage = Stage::SetFields;
        return;
    }
    // A copy, not a reference, because pop_back destroys the entry.
    const auto [plan, parent] = toBuild.back();
    toBuild.pop_back();
    // The address goes on the stack for the children, so the object must not move while others are
    // built.
    SceneObject& object = builder->BuildObject(*plan, *scene, parent);
    for (auto child = plan->children.rbegin(); child != plan->children.rend(); ++child) {
        toBuild.emplace_back(child->get(), &object);
    }
}

void SceneLoading::State::CheckTemplate() {
    // Done even when there are no templates, because the CheckFields stage dereferences checker.
    if (!scratch) {
        scratch.emplace();
        checker.emplace(registry, *scene, &scene->System<TemplateStore>(), errors);
    }
    if (next == storedPlans.size()) {
        next = 0;
        stage = Stage::CheckFields;
        return;
    }
    checker->Build(*storedPlans[next++], *scratch, nullptr);
}

void SceneLoading::State::Finish() {
    checker.reset();
    scratch.reset();
    if (!errors.Empty()) {
        // The scene goes before the guard, so that restoring the earlier current scene is the last
        // thing to happen.
        builder.reset();
        scene.reset();
        current.reset();
        Fail();
        return;
    }
    // Needed although scene became current when made, because scratch has taken the mark since. It
    // has to precede the move into outcome, which leaves scene null.
    current->Keep(*scene);
    current.reset();
    outcome = {std::move(scene), {}};
    stage = Stage::Done;
}

SceneLoading::SceneLoading(std::filesystem::path path, const ComponentRegistry& registry)
    : state_(std::make_unique<State>(path, std::string(), path.string(), registry)) {}

SceneLoading::SceneLoading(std::string text, std::string fileName,
                           const ComponentRegistry& registry)
    : state_(std::make_unique<State>(std::filesystem::path(), std::move(text), std::move(fileName),
                                     registry)) {}

// Defined here, where State is complete, as unique_ptr needs that to delete it.
SceneLoading::~SceneLoading() = default;

// Answers false on the very call that reaches Done; further calls do nothing and answer false
// again.
bool SceneLoading::Step() {
    using Stage = State::Stage;
    State& state = *state_;
    switch (state.stage) {
    case Stage::Read:
        state.Read();
        break;
    case Stage::Parse:
        state.Parse();
        break;
    case Stage::ExpandTemplates:
        state.ExpandTemplate();
        break;
    case Stage::ExpandObjects:
        state.ExpandObject();
        break;
    case Stage::MakeScene:
        state.MakeScene();
        break;
    case Stage::Build:
        state.BuildObject();
        break;
    case Stage::SetFields:
        // The builder keeps its own place in the fields; false means none are left, so the stage
        // changes here.
        if (!state.builder->SetNextFields()) {
            state.stage = Stage::CheckTemplates;
        }
        break;
    case Stage::CheckTemplates:
        state.CheckTemplate();
        break;
    case Stage::CheckFields:
        if (!state.checker->SetNextFields()) {
            state.stage = Stage::Finish;
        }
        break;
    case Stage::Finish:
        state.Finish();
        break;
    case Stage::Done:
        break;
    }
    return state.stage != Stage::Done;
}

// Moves the outcome out, so it works once. Before Done it would give a null scene with no errors.
SceneLoad SceneLoading::Take() {
    return std::move(state_->outcome);
}

} // namespace engine
