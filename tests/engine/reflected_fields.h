#pragma once

#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine::fixtures {

// A reflector that writes one named field straight into its member, as the scene loader
// does, bypassing the component's setters.
template <class C, class V> struct FieldWriter {
    C& target;
    std::string_view name;
    V value;
    bool found = false;

    template <class E> void Enum(std::initializer_list<std::pair<const char*, E>>) {}
    template <class M, class T> void Field(std::string_view field, T M::*member) {
        if constexpr (std::is_assignable_v<T&, V>) {
            if (field == name) {
                target.*member = value;
                found = true;
            }
        }
    }
    template <class M, class T> void State(std::string_view, T M::*) {}
    template <class F> void Operation(std::string_view, F) {}
};

// False when the type reflects no field of that name and value type.
template <class C, class V> bool SetReflectedField(C& component, std::string_view name, V value) {
    FieldWriter<C, V> writer{component, name, std::move(value)};
    C::Reflect(writer);
    return writer.found;
}

} // namespace engine::fixtures
