/*
 * Turns the JSON objects of a scene file into ObjectPlan trees with templates applied and
 * overrides merged. The constructor indexes the templates and marks those on reference cycles,
 * which ApplyTemplate needs to end its recursion. Expand and ExpandTemplate each make a node;
 * Describe then applies the named template first and lays the object's own values over it,
 * reaching children through MergeChildren. A wrong value is reported and usually leaves what the
 * node already had, so one run can find several problems. The object and component counts carry
 * over from one expansion to the next.
 */
#include "engine/scene/scene_expander.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/json_values.h"

namespace engine {

namespace {

// The message in ReadLabels spells the range out as 0..31, so change both together.
constexpr int kLayerCount = 32;
// The shipped scene expands to about 1,500 objects and 3,600 components, its templates
// counted once for their own plan and once for each copy the file writes.
constexpr std::size_t kMaxObjects = 20000;
constexpr std::size_t kMaxComponents = 50000;

// A template's content is reported under this pointer, whichever object uses it, so the same
// mistake met in several copies gives the same text.
const JsonPointer kTemplates("/templates");

// A scale of zero cannot be undone to place a child, and an extreme one overflows what
// it multiplies: the poses below it would not be finite.
constexpr float kSmallestScale = 0.001f;
// ReadPose repeats both limits in its message.
constexpr float kLargestScale = 1000.0f;

// Checks the size of each axis without its sign, so -2 passes as a mirrored scale while 0 and
// 0.0005 fail. The negated range also rejects NaN.
bool UsableScale(glm::vec3 scale) {
    for (int i = 0; i < 3; ++i) {
        const float size = std::abs(scale[i]);
        if (!(size >= kSmallestScale && size <= kLargestScale)) {
            return false;
        }
    }
    return true;
}

// Reports every key of object outside allowed; `kind` names what the keys belong to.
void CheckKeys(const Json& object, const JsonPointer& where,
               std::initializer_list<std::string_view> allowed, std::string_view kind,
               LoadErrors& errors) {
    // Reporting does not stop the caller: the known keys of the same object are still read.
    for (const auto& [key, value] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            std::string list;
            for (std::string_view name : allowed) {
                list += (list.empty() ? "" : ", ") + std::string(name);
            }
            errors.Add(where / key,
                       "unknown key \"" + key + "\" (" + std::string(kind) + " has " + list + ")");
        }
    }
}

void Expected(LoadErrors& errors, const JsonPointer& where, std::string_view what,
              const Json& got) {
    errors.Add(where, "expected " + std::string(what) + ", got " + Preview(got));
}

// Each template's references to other templates, with where each is written.
using TemplateEdges = std::vector<std::pair<std::string, JsonPointer>>;

// Follows "template" and "children" only, the two keys through which expanding one template can
// expand another. A template named in a component's field is just a value here and makes no edge.
void CollectTemplateReferences(const Json& object, const JsonPointer& where, TemplateEdges& edges) {
    if (!object.is_object()) {
        return;
    }
    if (object.contains("template") && object["template"].is_string()) {
        edges.emplace_back(object["template"].get<std::string>(), where / "template");
    }
    if (object.contains("children") && object["children"].is_array()) {
        const Json& children = object["children"];
        for (std::size_t i = 0; i < children.size(); ++i) {
            CollectTemplateReferences(children[i], where / "children" / i, edges);
        }
    }
}

} // namespace

SceneExpander::SceneExpander(const Json& templates, LoadErrors& errors)
    : templates_(templates), errors_(errors) {
    // The document's objects keep their keys in order and look them up one by one.
    for (const auto& item : templates_.items()) {
        // byName_ points at the values inside templates_, so these must stay in place while the
        // expander is used.
        byName_.emplace(item.key(), &item.value());
    }
    // Needs byName_ filled, because the walk skips references to names it does not find there.
    FindCycles();
}

// Walks the references depth first. A template is Open while it is on the current path and Done
// afterwards; a reference to an Open one closes a cycle. Any cycle contains such a closing
// reference, so at least one of its templates lands in cyclic_, which is enough to stop the
// expansion.
void SceneExpander::FindCycles() {
    std::map<std::string, TemplateEdges> edges;
    for (const auto& [name, content] : templates_.items()) {
        CollectTemplateReferences(content, kTemplates / name, edges[name]);
    }
    enum class Mark { Open, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        marks[name] = Mark::Open;
        path.push_back(name);
        for (const auto& [next, where] : edges[name]) {
            if (!byName_.contains(next)) {
                continue; // reported when the reference is expanded
            }
            const auto mark = marks.find(next);
            if (mark == marks.end()) {
                visit(next);
            } else if (mark->second == Mark::Open) {
                // With A using B, B using C and C using B, the path is A, B, C when B is met
                // again. The cycle starts at B, the message reads "B -> C -> B", and only B and C
                // are marked; A merely leads there.
                const auto start = std::find(path.begin(), path.end(), next);
                std::string cycle;
                for (auto it = start; it != path.end(); ++it) {
                    cycle += *it + " -> ";
                    cyclic_.insert(*it);
                }
                errors_.Add(where, "template cycle: " + cycle + next);
            }
        }
        path.pop_back();
        marks[name] = Mark::Done;
    };
    for (const auto& [name, content] : templates_.items()) {
        if (!marks.contains(name)) {
            visit(name);
        }
    }
}

// Counts one more object or component against its limit. Templates that hold several copies of
// other templates multiply: five levels of ten copies each already make 100,000 objects. The item
// that reaches the limit still passes; the next one sets overBudget_ and is reported with the
// chain of templates being applied. From then on each call fails silently, for objects and
// components alike, so the expansion winds down with one message.
bool SceneExpander::Spend(std::size_t& used, std::size_t limit, std::string_view what,
                          const JsonPointer& where) {
    if (overBudget_) {
        return false;
    }
    if (++used <= limit) {
        return true;
    }
    overBudget_ = true;
    std::string text =
        "the scene expands to more than " + std::to_string(limit) + " " + std::string(what);
    if (!chain_.empty()) {
        text += " (template chain ";
        for (std::size_t i = 0; i < chain_.size(); ++i) {
            text += (i ? " -> " : "") + chain_[i];
        }
        text += ")";
    }
    errors_.Add(where, text);
    return false;
}

// Gives the plan of a template on its own, not as a copy in the scene. It spends from the same
// budget as Expand, and returns nullptr when the template is unknown, cyclic or too large.
std::unique_ptr<ObjectPlan> SceneExpander::ExpandTemplate(const std::string& name) {
    if (!Spend(objects_, kMaxObjects, "objects", kTemplates / name)) {
        return nullptr;
    }
    auto node = std::make_unique<ObjectPlan>();
    if (!ApplyTemplate(*node, name, kTemplates / name)) {
        return nullptr;
    }
    return node;
}

// Makes a new node for one entry of the file. nullptr means the entry must be left out, and the
// reason has been reported by then.
std::unique_ptr<ObjectPlan> SceneExpander::Expand(const Json& object, const JsonPointer& where,
                                                  const ObjectPlan* anchor) {
    if (!Spend(objects_, kMaxObjects, "objects", where)) {
        return nullptr;
    }
    auto node = std::make_unique<ObjectPlan>();
    if (!Describe(*node, object, where, anchor, true)) {
        return nullptr;
    }
    if (!object.contains("name")) {
        // Otherwise nameWhere would point into the template, and a clash between two unnamed
        // copies would be reported there instead of at the entry that has to change.
        node->nameWhere = where; // inherited from its template
    }
    return node;
}

// Fills node from the template's content, before the object that uses it adds its own values. On
// false the node may be half filled, so callers must drop it; Describe passes the failure up and
// Expand discards the node.
bool SceneExpander::ApplyTemplate(ObjectPlan& node, const std::string& name,
                                  const JsonPointer& reference) {
    const auto found = byName_.find(name);
    if (found == byName_.end()) {
        errors_.Add(reference, "unknown template \"" + name + "\"");
        return false;
    }
    if (cyclic_.contains(name)) {
        // This also ends the recursion, which would otherwise never return for such a template.
        return false; // the cycle is reported once
    }
    const Json& content = *found->second;
    // The template's own values are relative to this copy's root: node.
    chain_.push_back(name);
    const bool described = Describe(node, content, kTemplates / name, &node, false);
    chain_.pop_back();
    // Describe can succeed although the budget ran out in its components or children, so the flag
    // is checked as well.
    if (!described || overBudget_) {
        return false;
    }
    // Looks at the content, not at node.name, which may already hold a name from a template
    // beneath. A template "Lamp" built on "Light" without a "name" of its own is therefore called
    // "Lamp".
    if (!content.contains("name")) {
        node.name = name;
    }
    return true;
}

// Lays one JSON object over node, which may already hold values from a template. The order
// matters: the template comes first so that the object's own values win. anchor is recorded with
// the object's own fields, while those from its template get node as their anchor. False means the
// node is unusable; a missing name or a wrong value is reported and the rest is still read.
bool SceneExpander::Describe(ObjectPlan& node, const Json& object, const JsonPointer& where,
                             const ObjectPlan* anchor, bool nameRequired) {
    if (!object.is_object()) {
        Expected(errors_, where, "an object {\"name\", ...}", object);
        return false;
    }
    CheckKeys(object, where,
              {"name", "template", "tag", "layer", "active", "position", "rotation", "scale",
               "components", "children"},
              "an object", errors_);
    if (object.contains("template")) {
        const Json& name = object["template"];
        if (!name.is_string()) {
            Expected(errors_, where / "template", "a template name", name);
            return false;
        }
        if (!ApplyTemplate(node, name.get<std::string>(), where / "template")) {
            return false;
        }
    } else if (nameRequired && !object.contains("name")) {
        errors_.Add(where, "expected an object with a \"name\"");
    }
    if (object.contains("name")) {
        ReadName(node, object["name"], where / "name");
    }
    ReadLabels(node, object, where);
    ReadPose(node, object, where);
    if (object.contains("components")) {
        MergeComponents(node, object["components"], where / "components", anchor);
    }
    if (object.contains("children")) {
        MergeChildren(node, object["children"], where / "children", anchor);
    }
    return true;
}

// Each key is optional and judged alone: an absent or wrong one leaves the default or the
// template's value.
void SceneExpander::ReadLabels(ObjectPlan& node, const Json& object, const JsonPointer& where) {
    if (object.contains("tag")) {
        if (object["tag"].is_string()) {
            node.tag = object["tag"].get<std::string>();
        } else {
            Expected(errors_, where / "tag", "a string", object["tag"]);
        }
    }
    if (object.contains("layer")) {
        const auto layer = IntFromJson(object["layer"]);
        if (layer && *layer >= 0 && *layer < kLayerCount) {
            node.layer = *layer;
        } else {
            Expected(errors_, where / "layer", "a layer 0..31", object["layer"]);
        }
    }
    if (object.contains("active")) {
        if (object["active"].is_boolean()) {
            node.active = object["active"].get<bool>();
        } else {
            Expected(errors_, where / "active", "true or false", object["active"]);
        }
    }
}

// A vector replaces the inherited one as a whole. A scale of [1, 0, 1] is reported and the
// previous scale stays, while a valid position in the same object still applies.
void SceneExpander::ReadPose(ObjectPlan& node, const Json& object, const JsonPointer& where) {
    const std::pair<const char*, glm::vec3*> vectors[] = {
        {"position", &node.position}, {"rotation", &node.rotation}, {"scale", &node.scale}};
    for (const auto& [key, target] : vectors) {
        if (!object.contains(key)) {
            continue;
        }
        const auto value = Vec3FromJson(object[key]);
        if (!value) {
            Expected(errors_, where / key, "a 3-vector [x, y, z]", object[key]);
        } else if (target == &node.scale && !UsableScale(*value)) {
            Expected(errors_, where / key,
                     "a 3-vector [x, y, z] of scales 0.001 to 1000 (or their negatives)",
                     object[key]);
        } else {
            *target = *value;
        }
    }
}

// A rejected name leaves the node's earlier name and place untouched. "." is refused because as a
// path it means the anchor itself.
void SceneExpander::ReadName(ObjectPlan& node, const Json& name, const JsonPointer& where) {
    // A '/' would split the name in a path, and "./" starts a relative path.
    if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
        name.get_ref<const std::string&>().find('/') != std::string::npos || name == ".") {
        Expected(errors_, where, "a name without '/'", name);
        return;
    }
    node.name = name.get<std::string>();
    node.nameWhere = where;
}

// Merges entries by type and position among that type, not by place in the list. If the node has
// Light, Mesh, Light and the list gives three Light entries, the first two change components 0 and
// 2 and the third is appended.
void SceneExpander::MergeComponents(ObjectPlan& node, const Json& list, const JsonPointer& where,
                                    const ObjectPlan* anchor) {
    if (!list.is_array()) {
        Expected(errors_, where, "a list of components [...]", list);
        return;
    }
    // The n-th entry of a type merges into the n-th component of that type, if any.
    std::unordered_map<std::string, std::vector<std::size_t>> byType;
    // Taken before the loop, so components this list appends are never targets for its later
    // entries. Indexes are stored because push_back may move the components.
    for (std::size_t j = 0; j < node.components.size(); ++j) {
        byType[node.components[j].type].push_back(j);
    }
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const JsonPointer at = where / i;
        if (!entry.is_object()) {
            Expected(errors_, at, "a component {\"type\", ...}", entry);
            continue;
        }
        CheckKeys(entry, at, {"type", "enabled", "fields"}, "a component", errors_);
        if (!entry.contains("type")) {
            errors_.Add(at, "expected a component with a \"type\"");
            continue;
        }
        if (!entry["type"].is_string()) {
            Expected(errors_, at / "type", "a component type name", entry["type"]);
            continue;
        }
        const std::string type = entry["type"].get<std::string>();
        // Counted only for entries with a readable type; one skipped above does not shift the
        // matching of those after it.
        const std::size_t wanted = seen[type]++;
        const auto inherited = byType.find(type);
        ComponentPlan* target = nullptr;
        if (inherited != byType.end() && wanted < inherited->second.size()) {
            target = &node.components[inherited->second[wanted]];
        } else {
            if (!Spend(components_, kMaxComponents, "components", at)) {
                return;
            }
            // Only a new component is spent and records this entry as its place; a merged one
            // keeps the place where it was first written.
            node.components.push_back({type, at, true, {}});
            target = &node.components.back();
        }
        if (entry.contains("enabled")) {
            if (entry["enabled"].is_boolean()) {
                target->enabled = entry["enabled"].get<bool>();
            } else {
                Expected(errors_, at / "enabled", "true or false", entry["enabled"]);
            }
        }
        if (entry.contains("fields")) {
            MergeFields(*target, entry["fields"], at / "fields", anchor);
        }
    }
}

// Replaces a field's whole value, with no merging inside it, together with its place and anchor.
// "./Bulb" written in an override thus starts at the overriding object's anchor, not at the
// template copy. A replaced field keeps its position, so the order in which fields are set stays
// the template's, with new ones last.
void SceneExpander::MergeFields(ComponentPlan& component, const Json& fields,
                                const JsonPointer& where, const ObjectPlan* anchor) {
    if (!fields.is_object()) {
        Expected(errors_, where, "an object of field values {\"name\": value}", fields);
        return;
    }
    std::unordered_map<std::string, std::size_t> known;
    for (std::size_t i = 0; i < component.fields.size(); ++i) {
        known.emplace(component.fields[i].name, i);
    }
    for (const auto& item : fields.items()) {
        FieldPlan field{item.key(), item.value(), where / item.key(), anchor};
        // The size is the index the field will have if it is new, so it must be read before
        // push_back.
        const auto [at, added] = known.emplace(item.key(), component.fields.size());
        if (added) {
            component.fields.push_back(std::move(field));
        } else {
            component.fields[at->second] = std::move(field);
        }
    }
}

// An entry with the name of a child from the template changes that child; any other entry becomes
// a new child after the inherited ones. With inherited children A and B, the list B, C changes B
// and gives A, B, C.
void SceneExpander::MergeChildren(ObjectPlan& node, const Json& list, const JsonPointer& where,
                                  const ObjectPlan* anchor) {
    if (!list.is_array()) {
        Expected(errors_, where, "a list of objects [...]", list);
        return;
    }
    // Only the template's children take overrides; the list's own entries are new.
    const std::size_t inherited = node.children.size();
    std::vector<bool> overridden(inherited, false);
    std::unordered_map<std::string, std::size_t> byName;
    for (std::size_t j = inherited; j-- > 0;) {
        byName[node.children[j]->name] = j; // the first of a name wins
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const JsonPointer at = where / i;
        // The count of inherited children is no valid index among them and so stands for "no
        // match".
        std::size_t match = inherited;
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
            const auto found = byName.find(entry["name"].get_ref<const std::string&>());
            if (found != byName.end()) {
                match = found->second;
            }
        }
        if (match == inherited) {
            // A child that fails to expand is left out, but its siblings are still read.
            if (auto child = Expand(entry, at, anchor)) {
                node.children.push_back(std::move(child));
            }
            continue;
        }
        if (overridden[match]) {
            errors_.Add(at / "name", "duplicate path: a sibling is already named \"" +
                                         node.children[match]->name + "\"");
            continue;
        }
        // Set before the template check, so a further entry of this name is reported as a
        // duplicate even when this one is refused.
        overridden[match] = true;
        if (entry.contains("template")) {
            errors_.Add(at / "template", "a child that overrides a template's child \"" +
                                             node.children[match]->name +
                                             "\" cannot name a template");
            continue;
        }
        // The result can be ignored: the entry is known to be an object and to name no template,
        // the two things that make Describe fail. No object is spent, as the child was counted
        // when it was created.
        Describe(*node.children[match], entry, at, anchor, false);
    }
    // Catches clashes among new entries, which are not in byName.
    CheckSiblings(node.children);
}

// Names must differ among siblings because a path identifies an object by them. Empty names are
// skipped, since a missing or wrong name has already been reported. The set holds views into the
// plans' names, which must not change during the loop.
void SceneExpander::CheckSiblings(const std::vector<std::unique_ptr<ObjectPlan>>& siblings) {
    std::unordered_set<std::string_view> names;
    for (const auto& sibling : siblings) {
        if (!sibling->name.empty() && !names.insert(sibling->name).second) {
            errors_.Add(sibling->nameWhere,
                        "duplicate path: a sibling is already named \"" + sibling->name + "\"");
        }
    }
}

} // namespace engine
