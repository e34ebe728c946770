/*
 * Holds the templates of a scene file and builds copies of them. Add wraps a plan in a
 * FileTemplate, Find and WithTag hand out pointers to these, and Build on one turns its plan into
 * objects in the given scene. Each template passes its store on to the builder, so the store must
 * be alive while a copy is made.
 */
#include "engine/scene/template_store.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/load_errors.h"
#include "engine/scene/object_plan.h"
#include "engine/scene/scene_builder.h"

namespace engine {

class TemplateStore::FileTemplate : public SceneTemplate {
public:
    FileTemplate(std::string name, std::unique_ptr<ObjectPlan> plan,
                 std::shared_ptr<const ComponentRegistry> registry, std::string file,
                 const TemplateStore& store)
        : name_(std::move(name)), plan_(std::move(plan)), registry_(std::move(registry)),
          file_(std::move(file)), store_(store) {}

    const std::string& Name() const override { return name_; }
    const std::string& Tag() const override { return plan_->tag; }

    // The content was checked at load; what can still go wrong is an absolute path to an
    // object that no longer exists. That field stays empty and the copy is built.
    SceneObject* Build(Scene& scene, SceneObject* parent) const override {
        LoadErrors errors(file_);
        SceneBuilder builder(*registry_, scene, &store_, errors);
        SceneObject& root = builder.Build(*plan_, scene, parent);
        builder.SetFields();
        // A failure reaches the log but not the caller, who gets the root either way.
        for (const std::string& error : errors.Texts()) {
            Log::Error("copy of template " + name_ + ": " + error);
        }
        return &root;
    }

private:
    std::string name_;
    std::unique_ptr<ObjectPlan> plan_;
    std::shared_ptr<const ComponentRegistry> registry_;
    std::string file_;
    const TemplateStore& store_;
};

TemplateStore::TemplateStore(Scene&) {}

// Defined here because deleting the elements needs the complete FileTemplate, which the header
// only declares.
TemplateStore::~TemplateStore() = default;

const SceneTemplate* TemplateStore::Find(std::string_view name) const {
    // Searches in the order of Add, so the earliest of two templates with one name wins.
    for (const auto& found : templates_) {
        if (found->Name() == name) {
            return found.get();
        }
    }
    return nullptr;
}

std::vector<const SceneTemplate*> TemplateStore::WithTag(std::string_view tag) const {
    std::vector<const SceneTemplate*> found;
    for (const auto& candidate : templates_) {
        if (candidate->Tag() == tag) {
            found.push_back(candidate.get());
        }
    }
    return found;
}

void TemplateStore::Add(std::string name, std::unique_ptr<ObjectPlan> plan,
                        std::shared_ptr<const ComponentRegistry> registry, std::string file) {
    // Growth may move the vector's elements, but the templates stay put on the heap, so pointers
    // already handed out remain valid.
    templates_.push_back(std::make_unique<FileTemplate>(
        std::move(name), std::move(plan), std::move(registry), std::move(file), *this));
}

} // namespace engine
