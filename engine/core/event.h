#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Component;

// What a bound call hands to its operation: nothing, or one int, float, bool or string.
using EventArgument = std::variant<std::monostate, int, float, bool, std::string>;

// An ordered list of bound calls, such as a button's clicks. Each call names a target
// component, one of its operations and an optional argument.
class Event {
public:
    // Performs the operation on the target with the call's argument.
    using Invoker = std::function<void(Component& target, const EventArgument& argument)>;

    class Call {
    public:
        // nullptr once the target has been destroyed.
        Component* Target() const;
        const std::string& TypeName() const { return typeName_; }
        const std::string& Operation() const { return operation_; }
        const EventArgument& Argument() const { return argument_; }

    private:
        friend class Event;
        Component* target_ = nullptr;
        std::weak_ptr<void> life_;
        std::string typeName_;
        std::string operation_;
        EventArgument argument_;
        Invoker invoke_;
    };

    // Appends a call. typeName and operation only describe it; invoke does the work.
    void Add(Component& target, std::string typeName, std::string operation, EventArgument argument,
             Invoker invoke);
    // Runs the calls in order, skipping those whose target has been destroyed. Calls
    // added or removed by a running call take effect from the next Invoke.
    void Invoke() const;
    const std::vector<Call>& Calls() const { return calls_; }

private:
    std::vector<Call> calls_;
};

} // namespace engine
