#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_template.h"
#include "engine/scene/field_context.h"
#include "engine/scene/json.h"

namespace engine {

// Names and values of one enumeration, in declaration order.
using EnumTable = std::vector<std::pair<std::string, std::int64_t>>;

// Enumeration tables of a registry, found by type.
const EnumTable* FindEnumTable(const ComponentRegistry& registry, std::type_index type);
// The registered name of a component type, or its C++ name.
std::string ComponentTypeName(const ComponentRegistry& registry, std::type_index type);

// How one field type reads from a scene file and writes to a dump. Read reports what
// is wrong through the reader and returns false, leaving value as it was.
template <class V> struct FieldCodec { static constexpr bool kSupported = false; };

#define ENGINE_SCENE_PLAIN_CODEC(Type)                                                             \
    template <> struct FieldCodec<Type> {                                                          \
        static constexpr bool kSupported = true;                                                   \
        static bool Read(const Json& json, Type& value, FieldReader& reader,                       \
                         const JsonPointer& where);                                                \
        static Json Write(Type const& value, const FieldWriter& writer);                           \
    }

ENGINE_SCENE_PLAIN_CODEC(bool);
ENGINE_SCENE_PLAIN_CODEC(int);
ENGINE_SCENE_PLAIN_CODEC(float);
ENGINE_SCENE_PLAIN_CODEC(std::string);
ENGINE_SCENE_PLAIN_CODEC(glm::vec2);
ENGINE_SCENE_PLAIN_CODEC(glm::vec3);
ENGINE_SCENE_PLAIN_CODEC(glm::vec4); // engine::Color
ENGINE_SCENE_PLAIN_CODEC(SceneObject*);
ENGINE_SCENE_PLAIN_CODEC(const SceneTemplate*);
ENGINE_SCENE_PLAIN_CODEC(Event);

#undef ENGINE_SCENE_PLAIN_CODEC

// An enumeration: a declared name or the number of a declared value.
bool ReadEnum(const Json& json, std::int64_t& value, const EnumTable& table, FieldReader& reader,
              const JsonPointer& where);
Json WriteEnum(std::int64_t value, const EnumTable& table);

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static constexpr bool kSupported = true;
    static bool Read(const Json& json, E& value, FieldReader& reader, const JsonPointer& where) {
        std::int64_t number = 0;
        if (!ReadEnum(json, number, *FindEnumTable(reader.Registry(), typeid(E)), reader, where)) {
            return false;
        }
        value = static_cast<E>(number);
        return true;
    }
    static Json Write(const E& value, const FieldWriter& writer) {
        return WriteEnum(static_cast<std::int64_t>(value),
                         *FindEnumTable(writer.Registry(), typeid(E)));
    }
};

// A component reference: the scene gives the object; the component is its first T.
template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<T*> {
    static constexpr bool kSupported = true;
    static bool Read(const Json& json, T*& value, FieldReader& reader, const JsonPointer& where) {
        if (json.is_null()) {
            value = nullptr;
            return true;
        }
        SceneObject* object = reader.ResolveObject(json, where);
        if (!object) {
            return false;
        }
        T* component = object->GetComponent<T>();
        if (!component) {
            reader.Fail(where, "object \"" + json.get<std::string>() + "\" has no " +
                                   ComponentTypeName(reader.Registry(), typeid(T)));
            return false;
        }
        value = component;
        return true;
    }
    static Json Write(T* const& value, const FieldWriter& writer) {
        return writer.ComponentPath(value);
    }
};

template <class V>
requires FieldCodec<V>::kSupported struct FieldCodec<std::vector<V>> {
    static constexpr bool kSupported = true;
    static bool Read(const Json& json, std::vector<V>& value, FieldReader& reader,
                     const JsonPointer& where) {
        if (!json.is_array()) {
            reader.Expected(where, "a list [...]", json);
            return false;
        }
        std::vector<V> read;
        bool ok = true;
        for (std::size_t i = 0; i < json.size(); ++i) {
            V element{};
            ok = FieldCodec<V>::Read(json[i], element, reader, where / i) && ok;
            read.push_back(std::move(element));
        }
        if (ok) {
            value = std::move(read);
        }
        return ok;
    }
    static Json Write(const std::vector<V>& value, const FieldWriter& writer) {
        Json list = Json::array();
        for (const auto& element : value) {
            const V copy = element; // std::vector<bool> hands out proxies
            list.push_back(FieldCodec<V>::Write(copy, writer));
        }
        return list;
    }
};

// The enumeration a field type needs declared before it, if any.
template <class V> struct FieldEnum { using Type = void; };
template <class E>
requires std::is_enum_v<E>
struct FieldEnum<E> {
    using Type = E;
};
template <class V> struct FieldEnum<std::vector<V>> : FieldEnum<V> {};

} // namespace engine
