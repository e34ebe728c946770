/*
 * Stores bound calls and runs them later, checking each target's life token before its pointer is
 * used.
 */
#include "engine/core/event.h"

#include "engine/core/component.h"

namespace engine {

Component* Event::Call::Target() const {
    return life_.expired() ? nullptr : target_;
}

void Event::Add(Component& target, std::string typeName, std::string operation,
                EventArgument argument, Invoker invoke) {
    Call call;
    call.target_ = &target;
    // The token is held weakly, so a binding does not keep its target alive.
    call.life_ = target.LifeToken();
    call.typeName_ = std::move(typeName);
    call.operation_ = std::move(operation);
    call.argument_ = std::move(argument);
    call.invoke_ = std::move(invoke);
    calls_.push_back(std::move(call));
}

void Event::Invoke() const {
    // A copy: a call may rebind or reassign this event.
    const std::vector<Call> calls = calls_;
    for (const Call& call : calls) {
        // Checked just before each call, so a target destroyed by an earlier call in the same
        // round is skipped.
        if (Component* target = call.Target()) {
            call.invoke_(*target, call.argument_);
        }
    }
}

} // namespace engine
