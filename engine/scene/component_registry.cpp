/*
 * Looks up registered component types, fields, operations and enumerations, and words the limits
 * of ranged fields for error messages. Names and C++ types both map to indices into one list of
 * types, which the header's templated Add fills. A lookup without a match gives nullptr, while
 * NameOf falls back to the C++ name.
 */
#include "engine/scene/component_registry.h"

#include <cstdlib>
#include <limits>
#include <memory>

#include <cxxabi.h>

namespace engine {

namespace {

template <class V> std::string DescribeRange(std::string_view kind, V min, V max) {
    // lowest() and not min(): for float, min() is the smallest positive normal value, not the most
    // negative one.
    const bool openBelow = min == std::numeric_limits<V>::lowest();
    const bool openAbove = max == std::numeric_limits<V>::max();
    const std::string low = Json(min).dump();
    const std::string high = Json(max).dump();
    if (openAbove) {
        return std::string(kind) + " of at least " + low;
    }
    if (openBelow) {
        return std::string(kind) + " of at most " + high;
    }
    return std::string(kind) + " from " + low + " to " + high;
}

} // namespace

std::string RangeText(int min, int max) {
    return DescribeRange("an integer", min, max);
}

std::string RangeText(float min, float max) {
    return DescribeRange("a number", min, max);
}

const FieldInfo* ComponentType::FindField(std::string_view name) const {
    for (const FieldInfo& field : fields_) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

const OperationInfo* ComponentType::FindOperation(std::string_view name) const {
    for (const OperationInfo& operation : operations_) {
        if (operation.name == name) {
            return &operation;
        }
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::string_view typeName) const {
    const auto found = byName_.find(typeName);
    // The map holds an index into types_; Add takes types_.size() for both maps just before it
    // appends, which keeps them in step.
    return found == byName_.end() ? nullptr : &types_[found->second];
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    const auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : &types_[found->second];
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
    if (const ComponentType* registered = Find(type)) {
        return registered->Name();
    }
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with free, not
    // delete.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

const EnumTable* ComponentRegistry::FindEnum(std::type_index type) const {
    const auto found = enums_.find(type);
    return found == enums_.end() ? nullptr : &found->second;
}

} // namespace engine
