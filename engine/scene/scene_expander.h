#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/json.h"
#include "engine/scene/load_errors.h"
#include "engine/scene/object_plan.h"

namespace engine {

// Turns the objects of a scene file into object descriptions: applies templates, merges
// overrides, and reports malformed objects, missing templates, template cycles and
// siblings that share a name. Every object and component it makes counts against one
// budget for the whole file, so a few templates that copy one another cannot ask for
// more than a scene can hold.
class SceneExpander {
public:
    // templates: the file's "templates" object, name -> object tree.
    SceneExpander(const Json& templates, LoadErrors& errors);

    // What a copy of the template builds; nullptr when the template is unusable.
    std::unique_ptr<ObjectPlan> ExpandTemplate(const std::string& name);
    // The object written at where; relative paths in its own values start at anchor.
    // nullptr when it is unusable (not an object, or a broken template).
    std::unique_ptr<ObjectPlan> Expand(const Json& object, const JsonPointer& where,
                                       const ObjectPlan* anchor);
    // Reports every sibling whose name an earlier sibling already has.
    void CheckSiblings(const std::vector<std::unique_ptr<ObjectPlan>>& siblings);

private:
    bool ApplyTemplate(ObjectPlan& node, const std::string& name, const JsonPointer& reference);
    bool Describe(ObjectPlan& node, const Json& object, const JsonPointer& where,
                  const ObjectPlan* anchor, bool nameRequired);
    void ReadName(ObjectPlan& node, const Json& name, const JsonPointer& where);
    // The object's tag, layer and active flag; its position, rotation and scale.
    void ReadLabels(ObjectPlan& node, const Json& object, const JsonPointer& where);
    void ReadPose(ObjectPlan& node, const Json& object, const JsonPointer& where);
    void MergeComponents(ObjectPlan& node, const Json& list, const JsonPointer& where,
                         const ObjectPlan* anchor);
    void MergeFields(ComponentPlan& component, const Json& fields, const JsonPointer& where,
                     const ObjectPlan* anchor);
    void MergeChildren(ObjectPlan& node, const Json& list, const JsonPointer& where,
                       const ObjectPlan* anchor);
    void FindCycles();
    // Counts one more object or component; false (reported once) once the file asks for
    // more than the budget, and every expansion after that stops.
    bool Spend(std::size_t& used, std::size_t limit, std::string_view what,
               const JsonPointer& where);

    const Json& templates_;
    std::unordered_map<std::string, const Json*> byName_;
    LoadErrors& errors_;
    std::set<std::string> cyclic_;
    std::vector<std::string> chain_; // the templates being applied, outermost first
    std::size_t objects_ = 0;
    std::size_t components_ = 0;
    bool overBudget_ = false;
};

} // namespace engine
