#include "engine/core/sequence.h"

#include "engine/core/time.h"

namespace engine {

namespace {

// Frame times summed in double still drift by a few ulps; a wait of exactly the
// elapsed time must count as over.
constexpr double kTimeTolerance = 1e-7;

} // namespace

std::suspend_always Sequence::promise_type::await_transform(WaitSeconds waitFor) {
    wait = Wait::Seconds;
    wakeTime = (clock ? clock->time : 0.0) + static_cast<double>(waitFor.seconds);
    suspendedAtFrame = clock ? clock->frameCount : 0;
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    suspendedAtFrame = clock ? clock->frameCount : 0;
    return {};
}

bool Sequence::promise_type::Due(const Time& now) const {
    if (now.frameCount <= suspendedAtFrame) {
        return false;
    }
    return wait == Wait::Frame || now.time + kTimeTolerance >= wakeTime;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) {
        handle_.destroy();
    }
}

Sequence::Handle Sequence::Release() {
    Handle handle = handle_;
    handle_ = {};
    return handle;
}

} // namespace engine
