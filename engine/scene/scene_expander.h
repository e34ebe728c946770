#pragma once

#include "engine/scene/json.h"
#include "engine/scene/load_errors.h"
#include "engine/scene/object_spec.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Turns the objects of a scene file into object descriptions: applies templates, merges
// overrides, and reports malformed objects, missing templates, template cycles and
// siblings that share a name.
class SceneExpander {
public:
    // templates: the file's "templates" object, name -> object tree.
    SceneExpander(const Json& templates, LoadErrors& errors);

    // What a copy of the template builds; nullptr when the template is unusable.
    std::unique_ptr<ObjectSpec> ExpandTemplate(const std::string& name);
    // The object written at where; relative paths in its own values start at anchor.
    // nullptr when it is unusable (not an object, or a broken template).
    std::unique_ptr<ObjectSpec> Expand(const Json& object, const JsonPointer& where,
                                       const ObjectSpec* anchor);
    // Reports every sibling whose name an earlier sibling already has.
    void CheckSiblings(const std::vector<std::unique_ptr<ObjectSpec>>& siblings);

private:
    bool ApplyTemplate(ObjectSpec& node, const std::string& name, const JsonPointer& reference);
    bool Describe(ObjectSpec& node, const Json& object, const JsonPointer& where,
                  const ObjectSpec* anchor, bool nameRequired);
    void ReadName(ObjectSpec& node, const Json& name, const JsonPointer& where);
    void MergeComponents(ObjectSpec& node, const Json& list, const JsonPointer& where,
                         const ObjectSpec* anchor);
    void MergeFields(ComponentSpec& component, const Json& fields, const JsonPointer& where,
                     const ObjectSpec* anchor);
    void MergeChildren(ObjectSpec& node, const Json& list, const JsonPointer& where,
                       const ObjectSpec* anchor);
    void FindCycles();

    const Json& templates_;
    LoadErrors& errors_;
    std::set<std::string> cyclic_;
};

} // namespace engine
