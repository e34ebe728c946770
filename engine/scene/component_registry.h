#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/field_context.h"
#include "engine/scene/json.h"

namespace engine {

// One reflected field. Working state has no read: it is dumped, never set by a scene.
struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, FieldReader&, const JsonPointer&)> read;
    std::function<Json(const Component&, const FieldWriter&)> write;

    bool Settable() const { return static_cast<bool>(read); }
};

enum class ArgumentType { None, Int, Float, Bool, String };

// "an integer from 0 to 59", "a number of at least 0.0": what a ranged field expects. The
// type's own extremes leave that end open.
std::string RangeText(int min, int max);
std::string RangeText(float min, float max);

// One bindable operation. call gets an argument of the operation's type.
struct OperationInfo {
    std::string name;
    ArgumentType argument = ArgumentType::None;
    Event::Invoker call;
};

// A registered component type: how to create it, its fields and its operations.
class ComponentType {
public:
    const std::string& Name() const { return name_; }
    // Adds a new component of this type to the object; it has run OnAttach on return.
    Component& Create(SceneObject& object) const { return create_(object); }
    // The first component of this type on the object (a derived type counts), or nullptr.
    Component* FindOn(const SceneObject& object) const { return find_(object); }

    // In the order the type reflects them, base-class fields first.
    const std::vector<FieldInfo>& Fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;

private:
    friend class ComponentRegistry;
    template <class T> friend class Reflector;

    explicit ComponentType(std::string name) : name_(std::move(name)) {}

    std::string name_;
    std::function<Component&(SceneObject&)> create_;
    std::function<Component*(const SceneObject&)> find_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
};

// The component types scene files may name. Filled by explicit registration functions
// (a list of Add calls); the loader and the dump read it, nothing else needs field types.
class ComponentRegistry {
public:
    // Registers T under typeName with what T::Reflect declares. Throws std::logic_error
    // for a name or type registered twice, a field or operation named twice, an
    // enumeration field whose Enum was not declared before it, or an enumeration two
    // types declare with different names.
    template <class T> void Add(std::string typeName);

    const ComponentType* Find(std::string_view typeName) const;
    // The type registered for exactly this C++ type, or nullptr.
    const ComponentType* Find(std::type_index type) const;
    const ComponentType* TypeOf(const Component& component) const {
        return Find(typeid(component));
    }
    // The registered name, or the C++ name for a type that is not registered.
    std::string NameOf(std::type_index type) const;
    const EnumTable* FindEnum(std::type_index type) const;

private:
    template <class T> friend class Reflector;

    // A deque, so pointers to registered types stay valid; indices, so copies work.
    std::deque<ComponentType> types_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    std::unordered_map<std::type_index, std::size_t> byType_;
    std::unordered_map<std::type_index, EnumTable> enums_;
};

// Hands T::Reflect's declarations to the registry. Member pointers may belong to a base
// class of T.
template <class T> class Reflector {
public:
    Reflector(ComponentRegistry& registry, ComponentType& type)
        : registry_(registry), type_(type) {}

    // Settable from a scene file, and dumped.
    template <class C, class V> void Field(std::string_view name, V C::*member) {
        AddField<C, V>(name, member, true);
    }
    // Settable and dumped; a scene value outside min..max (both included) is an error
    // naming the field, and the field keeps its value.
    template <class C, class V>
    void Field(std::string_view name, V C::*member, std::type_identity_t<V> min,
               std::type_identity_t<V> max) {
        static_assert(std::is_same_v<V, int> || std::is_same_v<V, float>,
                      "a range is for an int or float field");
        AddField<C, V>(name, member, true);
        type_.fields_.back().read = [member, min, max](Component& component, const Json& json,
                                                       FieldReader& reader,
                                                       const JsonPointer& where) {
            V value{};
            if (!FieldCodec<V>::Read(json, value, reader, where)) {
                return false;
            }
            if (value < min || value > max) {
                reader.Expected(where, RangeText(min, max), json);
                return false;
            }
            static_cast<C&>(static_cast<T&>(component)).*member = value;
            return true;
        };
    }
    // Working state: dumped, not settable.
    template <class C, class V> void State(std::string_view name, V C::*member) {
        AddField<C, V>(name, member, false);
    }

    template <class C, class R> void Operation(std::string_view name, R (C::*operation)()) {
        static_assert(std::is_base_of_v<C, T>, "the operation must belong to the type or a base");
        AddOperation(name, ArgumentType::None,
                     [operation](Component& target, const EventArgument&) {
                         (static_cast<C&>(static_cast<T&>(target)).*operation)();
                     });
    }
    template <class C, class R, class A>
    void Operation(std::string_view name, R (C::*operation)(A)) {
        static_assert(std::is_base_of_v<C, T>, "the operation must belong to the type or a base");
        using Argument = std::decay_t<A>;
        static_assert(std::is_same_v<Argument, int> || std::is_same_v<Argument, float> ||
                          std::is_same_v<Argument, bool> || std::is_same_v<Argument, std::string>,
                      "a bindable operation takes no argument or one int, float, bool or string");
        AddOperation(name, ArgumentTypeOf<Argument>(),
                     [operation](Component& target, const EventArgument& argument) {
                         (static_cast<C&>(static_cast<T&>(target)).*
                          operation)(std::get<Argument>(argument));
                     });
    }

    // Declares the names of an enumeration; must come before a field of that type.
    template <class E> void Enum(std::initializer_list<std::pair<std::string_view, E>> values) {
        EnumFrom<E>({values.begin(), values.size()});
    }
    // The same from a table that also serves other code, such as a log of the names.
    template <class E, std::size_t N>
    void Enum(const std::array<std::pair<std::string_view, E>, N>& values) {
        EnumFrom<E>(values);
    }

private:
    template <class E> void EnumFrom(std::span<const std::pair<std::string_view, E>> values) {
        static_assert(std::is_enum_v<E>);
        EnumTable table;
        for (const auto& [name, value] : values) {
            for (const auto& [known, number] : table) {
                if (known == name) {
                    Fail("enumeration value " + std::string(name) + " declared twice");
                }
            }
            table.emplace_back(std::string(name), static_cast<std::int64_t>(value));
        }
        // Types that share an enumeration must agree on its names.
        const auto known = registry_.enums_.find(typeid(E));
        if (known != registry_.enums_.end() && known->second != table) {
            Fail("an enumeration declared with other names by another type");
        }
        registry_.enums_[typeid(E)] = std::move(table);
    }

    template <class A> static constexpr ArgumentType ArgumentTypeOf() {
        if constexpr (std::is_same_v<A, int>) {
            return ArgumentType::Int;
        } else if constexpr (std::is_same_v<A, float>) {
            return ArgumentType::Float;
        } else if constexpr (std::is_same_v<A, bool>) {
            return ArgumentType::Bool;
        } else {
            return ArgumentType::String;
        }
    }

    template <class C, class V> void AddField(std::string_view name, V C::*member, bool settable) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base");
        static_assert(FieldCodec<V>::kSupported, "this field type cannot be reflected");
        using E = typename FieldEnum<V>::Type;
        if constexpr (!std::is_void_v<E>) {
            if (!registry_.enums_.contains(typeid(E))) {
                Fail("field " + std::string(name) + " comes before its enumeration's Enum");
            }
        }
        if (type_.FindField(name)) {
            Fail("field " + std::string(name) + " declared twice");
        }
        FieldInfo field;
        field.name = std::string(name);
        if (settable) {
            field.read = [member](Component& component, const Json& json, FieldReader& reader,
                                  const JsonPointer& where) {
                V& value = static_cast<C&>(static_cast<T&>(component)).*member;
                return FieldCodec<V>::Read(json, value, reader, where);
            };
        }
        field.write = [member](const Component& component, const FieldWriter& writer) {
            return FieldCodec<V>::Write(
                static_cast<const C&>(static_cast<const T&>(component)).*member, writer);
        };
        type_.fields_.push_back(std::move(field));
    }

    void AddOperation(std::string_view name, ArgumentType argument, Event::Invoker call) {
        if (type_.FindOperation(name)) {
            Fail("operation " + std::string(name) + " declared twice");
        }
        type_.operations_.push_back({std::string(name), argument, std::move(call)});
    }

    [[noreturn]] void Fail(const std::string& what) {
        throw std::logic_error("component type " + type_.Name() + ": " + what);
    }

    ComponentRegistry& registry_;
    ComponentType& type_;
};

template <class T> void ComponentRegistry::Add(std::string typeName) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_abstract_v<T>,
                  "a registered type is a concrete component");
    if (byName_.contains(typeName) || byType_.contains(typeid(T))) {
        throw std::logic_error("component type " + typeName + " registered twice");
    }
    ComponentType type(std::move(typeName));
    type.create_ = [](SceneObject& object) -> Component& {
        return object.AddComponent<T>();
    };
    type.find_ = [](const SceneObject& object) -> Component* {
        return object.GetComponent<T>();
    };
    Reflector<T> reflector(*this, type);
    T::Reflect(reflector);
    byName_.emplace(type.Name(), types_.size());
    byType_.emplace(typeid(T), types_.size());
    types_.push_back(std::move(type));
}

} // namespace engine
