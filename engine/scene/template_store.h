#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_system.h"
#include "engine/core/scene_template.h"

namespace engine {

class ComponentRegistry;
class Scene;
struct ObjectPlan;

// The templates of a loaded scene file, owned by that scene so that they outlive every
// copy and every field that points at them.
class TemplateStore : public SceneSystem {
public:
    explicit TemplateStore(Scene& scene);
    ~TemplateStore() override;

    // nullptr when the file has no template of that name.
    const SceneTemplate* Find(std::string_view name) const;
    // Those whose root carries the tag, in the file's order.
    std::vector<const SceneTemplate*> WithTag(std::string_view tag) const;

    // Adds a template of the file being loaded; registry is shared by all of them.
    void Add(std::string name, std::unique_ptr<ObjectPlan> plan,
             std::shared_ptr<const ComponentRegistry> registry, std::string file);

private:
    class FileTemplate;
    std::vector<std::unique_ptr<FileTemplate>> templates_;
};

} // namespace engine
