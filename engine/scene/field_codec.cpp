/*
 * Converts component fields between scene JSON and their C++ values. A Read decodes and checks the
 * JSON first and assigns the field only on success, so a failed one leaves the old value and
 * reports through the FieldReader. Event fields take the longest path: each binding names an
 * object, a component type and an operation, which are resolved through the reader and its
 * registry before the call is added. The Write functions go the other way, giving references as
 * paths or names and enumerations as names where one is declared.
 */
#include "engine/scene/field_codec.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/json_values.h"

namespace engine {

namespace {

// The words are made to follow "takes" in ReadBindingArgument's messages, as in "takes a bool".
const char* ArgumentTypeName(ArgumentType type) {
    switch (type) {
    case ArgumentType::None:
        return "no";
    case ArgumentType::Int:
        return "an int";
    case ArgumentType::Float:
        return "a float";
    case ArgumentType::Bool:
        return "a bool";
    case ArgumentType::String:
        return "a string";
    }
    return "no";
}

// False when the value does not fit the parameter type; argument is then unchanged.
bool ArgumentFromJson(ArgumentType type, const Json& json, EventArgument& argument) {
    switch (type) {
    case ArgumentType::None:
        // No value fits an operation without a parameter; ReadBindingArgument deals with that case
        // before it gets here.
        return false;
    case ArgumentType::Int:
        if (const auto n = IntFromJson(json)) {
            // The alternative stored must be exactly the operation's parameter type: the invoker
            // made by Reflector::Operation reads it with std::get, which throws if another one is
            // held.
            argument.emplace<int>(*n);
            return true;
        }
        return false;
    case ArgumentType::Float:
        if (const auto f = FloatFromJson(json)) {
            argument.emplace<float>(*f);
            return true;
        }
        return false;
    case ArgumentType::Bool:
        if (json.is_boolean()) {
            argument.emplace<bool>(json.get<bool>());
            return true;
        }
        return false;
    case ArgumentType::String:
        if (json.is_string()) {
            argument.emplace<std::string>(json.get_ref<const std::string&>());
            return true;
        }
        return false;
    }
    return false;
}

Json ArgumentToJson(const EventArgument& argument) {
    return std::visit(
        [](const auto& value) -> Json {
            using V = std::decay_t<decltype(value)>;
            // Event's Write leaves out the key for a call without an argument, so it does not
            // reach this null.
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, float>) {
                return FloatToJson(value);
            } else {
                return value;
            }
        },
        argument);
}

bool ReadString(const Json& binding, const char* key, const JsonPointer& where, FieldReader& reader,
                std::string& out) {
    // A missing key is reported at the binding itself, as there is no element to point to; a value
    // of the wrong type is reported at the key.
    if (!binding.contains(key)) {
        reader.Fail(where, std::string("expected a binding with \"") + key + "\"");
        return false;
    }
    // The contains test above has to come first, since indexing a const Json cannot create a
    // missing key.
    const Json& value = binding[key];
    if (!value.is_string()) {
        reader.Expected(where / key, "a string", value);
        return false;
    }
    out = value.get<std::string>();
    return true;
}

bool CheckBindingKeys(const Json& binding, FieldReader& reader, const JsonPointer& where) {
    bool ok = true;
    for (const auto& [key, value] : binding.items()) {
        // The loop goes on after an unknown key, so two misspelt keys give two messages. A new
        // binding key must be added both to this test and to the text below.
        if (key != "target" && key != "component" && key != "operation" && key != "argument") {
            reader.Fail(where / key, "unknown key \"" + key +
                                         "\" (a binding has target, component, operation, "
                                         "argument)");
            ok = false;
        }
    }
    return ok;
}

SceneObject* ReadBindingTarget(const Json& binding, FieldReader& reader, const JsonPointer& where) {
    if (!binding.contains("target")) {
        reader.Fail(where, "expected a binding with \"target\"");
        return nullptr;
    }
    // The caller adds no message of its own for a null result.
    return reader.ResolveObject(binding["target"], where / "target");
}

// The bound call's argument, as the operation takes it; none for one that takes none.
bool ReadBindingArgument(const Json& binding, const OperationInfo& operation,
                         const std::string& operationName, FieldReader& reader,
                         const JsonPointer& where, EventArgument& argument) {
    if (operation.argument == ArgumentType::None) {
        // This tests for the key, not its value, so even "argument": null is refused here. Without
        // the key, argument stays as the caller passed it.
        if (binding.contains("argument")) {
            reader.Fail(where / "argument", operationName + " takes no argument");
            return false;
        }
        return true;
    }
    if (!binding.contains("argument")) {
        reader.Fail(where, std::string("expected an \"argument\": ") + operationName + " takes " +
                               ArgumentTypeName(operation.argument));
        return false;
    }
    // The match is by JSON type: an operation that takes a bool and is given 1 fails is_boolean
    // and is reported as "takes a bool".
    if (!ArgumentFromJson(operation.argument, binding["argument"], argument)) {
        reader.Fail(where / "argument", operationName + " takes " +
                                            ArgumentTypeName(operation.argument) + ", got " +
                                            Preview(binding["argument"]));
        return false;
    }
    return true;
}

// One bound call: {"target": path, "component": type, "operation": name, "argument": x}.
bool ReadBinding(const Json& binding, Event& event, FieldReader& reader, const JsonPointer& where) {
    if (!binding.is_object()) {
        reader.Expected(where, "a binding {\"target\", \"component\", \"operation\"}", binding);
        return false;
    }
    // The later steps index the binding by key, so the object test above must come first.
    bool ok = CheckBindingKeys(binding, reader, where);
    std::string typeName;
    std::string operationName;
    // The call stands to the left of && so that it runs even when ok is already false; one pass
    // then reports every bad key and name in the binding.
    ok = ReadString(binding, "component", where, reader, typeName) && ok;
    ok = ReadString(binding, "operation", where, reader, operationName) && ok;
    SceneObject* target = ReadBindingTarget(binding, reader, where);
    // The lookups below build on each other and need both names and the object, so collecting
    // errors ends here and each later failure returns at once.
    if (!ok || !target) {
        return false;
    }
    const ComponentType* type = reader.Registry().Find(typeName);
    if (!type) {
        reader.Fail(where / "component", "unknown component type \"" + typeName + "\"");
        return false;
    }
    const OperationInfo* operation = type->FindOperation(operationName);
    if (!operation) {
        reader.Fail(where / "operation",
                    "unknown operation \"" + operationName + "\" of " + typeName);
        return false;
    }
    // FindOn also accepts a component of a type derived from the named one.
    Component* component = type->FindOn(*target);
    if (!component) {
        // get throws for a value that is not a string, so this relies on ResolveObject having
        // accepted only a string as the target.
        reader.Fail(where / "component",
                    "object \"" + binding["target"].get<std::string>() + "\" has no " + typeName);
        return false;
    }
    EventArgument argument;
    if (!ReadBindingArgument(binding, *operation, operationName, reader, where, argument)) {
        return false;
    }
    // The event is touched only after every check has passed. typeName is the name the scene used,
    // so a derived component is recorded under the base type it was bound by.
    event.Add(*component, typeName, operationName, std::move(argument), operation->call);
    return true;
}

} // namespace

// component_registry.h includes field_codec.h, so the codec templates there reach the registry
// through this function and the next. The enumeration codec dereferences the result untested; that
// holds because Reflector::AddField refuses a field whose enumeration has not been declared.
const EnumTable* FindEnumTable(const ComponentRegistry& registry, std::type_index type) {
    return registry.FindEnum(type);
}

std::string ComponentTypeName(const ComponentRegistry& registry, std::type_index type) {
    return registry.NameOf(type);
}

bool FieldCodec<bool>::Read(const Json& json, bool& value, FieldReader& reader,
                            const JsonPointer& where) {
    // Only JSON true and false pass; 0, 1 and "true" are errors.
    if (!json.is_boolean()) {
        reader.Expected(where, "true or false", json);
        return false;
    }
    value = json.get<bool>();
    return true;
}

Json FieldCodec<bool>::Write(const bool& value, const FieldWriter&) {
    return value;
}

bool FieldCodec<int>::Read(const Json& json, int& value, FieldReader& reader,
                           const JsonPointer& where) {
    const auto read = IntFromJson(json);
    // This asks whether a value was decoded, not whether it is zero, so 0 is accepted.
    if (!read) {
        reader.Expected(where, "an integer", json);
        return false;
    }
    value = *read;
    return true;
}

Json FieldCodec<int>::Write(const int& value, const FieldWriter&) {
    return value;
}

bool FieldCodec<float>::Read(const Json& json, float& value, FieldReader& reader,
                             const JsonPointer& where) {
    const auto read = FloatFromJson(json);
    if (!read) {
        // The limits in this text are FloatFromJson's to enforce, as nothing here compares against
        // them; change the two together. Ranged float fields come through this Read before their
        // own limits are tested.
        reader.Expected(where, "a number from -1e9 to 1e9", json);
        return false;
    }
    value = *read;
    return true;
}

Json FieldCodec<float>::Write(const float& value, const FieldWriter&) {
    // ArgumentToJson uses the same helper, so a float looks alike in a field and in a binding.
    return FloatToJson(value);
}

bool FieldCodec<std::string>::Read(const Json& json, std::string& value, FieldReader& reader,
                                   const JsonPointer& where) {
    if (!json.is_string()) {
        reader.Expected(where, "a string", json);
        return false;
    }
    value = json.get<std::string>();
    return true;
}

Json FieldCodec<std::string>::Write(const std::string& value, const FieldWriter&) {
    return value;
}

bool FieldCodec<glm::vec2>::Read(const Json& json, glm::vec2& value, FieldReader& reader,
                                 const JsonPointer& where) {
    const auto read = Vec2FromJson(json);
    if (!read) {
        reader.Expected(where, "a 2-vector [x, y]", json);
        return false;
    }
    value = *read;
    return true;
}

Json FieldCodec<glm::vec2>::Write(const glm::vec2& value, const FieldWriter&) {
    return Vec2ToJson(value);
}

bool FieldCodec<glm::vec3>::Read(const Json& json, glm::vec3& value, FieldReader& reader,
                                 const JsonPointer& where) {
    const auto read = Vec3FromJson(json);
    if (!read) {
        reader.Expected(where, "a 3-vector [x, y, z]", json);
        return false;
    }
    value = *read;
    return true;
}

Json FieldCodec<glm::vec3>::Write(const glm::vec3& value, const FieldWriter&) {
    return Vec3ToJson(value);
}

bool FieldCodec<glm::vec4>::Read(const Json& json, glm::vec4& value, FieldReader& reader,
                                 const JsonPointer& where) {
    // Every glm::vec4 field is read as a colour, so one meant for other data would be held to the
    // colour rules too.
    const auto read = ColorFromJson(json);
    if (!read) {
        reader.Expected(where, "a colour [r, g, b] or [r, g, b, a] with each in 0..1", json);
        return false;
    }
    value = *read;
    return true;
}

Json FieldCodec<glm::vec4>::Write(const glm::vec4& value, const FieldWriter&) {
    return Vec4ToJson(value);
}

bool FieldCodec<SceneObject*>::Read(const Json& json, SceneObject*& value, FieldReader& reader,
                                    const JsonPointer& where) {
    // Null is a valid value that clears the reference. It must be handled before ResolveObject,
    // whose nullptr means failure.
    if (json.is_null()) {
        value = nullptr;
        return true;
    }
    SceneObject* object = reader.ResolveObject(json, where);
    if (!object) {
        return false;
    }
    value = object;
    return true;
}

Json FieldCodec<SceneObject*>::Write(SceneObject* const& value, const FieldWriter& writer) {
    return writer.ObjectPath(value);
}

bool FieldCodec<const SceneTemplate*>::Read(const Json& json, const SceneTemplate*& value,
                                            FieldReader& reader, const JsonPointer& where) {
    if (json.is_null()) {
        value = nullptr;
        return true;
    }
    const SceneTemplate* found = reader.ResolveTemplate(json, where);
    if (!found) {
        return false;
    }
    value = found;
    return true;
}

Json FieldCodec<const SceneTemplate*>::Write(const SceneTemplate* const& value,
                                             const FieldWriter&) {
    // A template is dumped by name, and an empty reference as null, which Read accepts as "no
    // template".
    return value ? Json(value->Name()) : Json(nullptr);
}

bool FieldCodec<Event>::Read(const Json& json, Event& value, FieldReader& reader,
                             const JsonPointer& where) {
    if (!json.is_array()) {
        reader.Expected(where, "a list of bindings [{\"target\", \"component\", \"operation\"}]",
                        json);
        return false;
    }
    // Bindings collect in a separate Event, so the list is taken whole or not at all: with three
    // bindings and a bad second one, the first and third land in read, but value keeps its earlier
    // calls.
    Event read;
    bool ok = true;
    for (std::size_t i = 0; i < json.size(); ++i) {
        // ReadBinding comes before && so that later bindings are still checked after a bad one.
        ok = ReadBinding(json[i], read, reader, where / i) && ok;
    }
    if (ok) {
        // This replaces the earlier calls instead of adding to them, so an empty list clears the
        // event.
        value = std::move(read);
    }
    return ok;
}

Json FieldCodec<Event>::Write(const Event& value, const FieldWriter& writer) {
    Json list = Json::array();
    for (const Event::Call& call : value.Calls()) {
        // A call always had a target: none now means it was destroyed.
        const Json target = call.Target() ? writer.ComponentPath(call.Target()) : "(destroyed)";
        Json binding = {
            {"target", target}, {"component", call.TypeName()}, {"operation", call.Operation()}};
        // The key is left out for a call without an argument, because ReadBindingArgument refuses
        // it there, even as null.
        if (!std::holds_alternative<std::monostate>(call.Argument())) {
            binding["argument"] = ArgumentToJson(call.Argument());
        }
        list.push_back(std::move(binding));
    }
    return list;
}

bool ReadEnum(const Json& json, std::int64_t& value, const EnumTable& table, FieldReader& reader,
              const JsonPointer& where) {
    for (const auto& [name, number] : table) {
        // The integer test matters because Json compares numbers by value: without it 1.0 would
        // equal 1 and be accepted. A number must also belong to a declared value, so 7 fails when
        // the table holds only 0 to 2.
        if ((json.is_string() && json.get_ref<const std::string&>() == name) ||
            (json.is_number_integer() && json == number)) {
            value = number;
            return true;
        }
    }
    std::string names;
    for (const auto& [name, number] : table) {
        // Only the first name goes without a comma: for Red and Green the text grows from "Red" to
        // "Red", "Green".
        names += (names.empty() ? "\"" : ", \"") + name + "\"";
    }
    reader.Expected(where, "one of " + names + " or its number", json);
    return false;
}

Json WriteEnum(std::int64_t value, const EnumTable& table) {
    for (const auto& [name, number] : table) {
        // The first match wins. Reflector refuses repeated names but not repeated numbers, so with
        // Off = 0 and None = 0 declared in that order, a field read as "None" is dumped as "Off".
        if (number == value) {
            return name;
        }
    }
    // A value without a declared name is dumped as its bare number, which ReadEnum would not take
    // back.
    return value;
}

} // namespace engine
