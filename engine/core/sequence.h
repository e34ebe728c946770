#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

struct Time;

// Waits inside a sequence: `co_await WaitSeconds{s};` resumes on the first later frame
// at which s seconds of game time have passed; `co_await NextFrame{};` on the next frame.
struct WaitSeconds {
    float seconds;
};
struct NextFrame {};

// A resumable routine owned by the component that starts it (Component::StartSequence).
// Created suspended: nothing runs until it is started.
class Sequence {
public:
    struct promise_type {
        enum class Wait { Frame, Seconds };

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds wait);
        std::suspend_always await_transform(NextFrame);

        bool Due(const Time& clock) const;

        const Time* clock = nullptr;
        Wait wait = Wait::Frame;
        double wakeTime = 0.0;
        std::int64_t suspendedAtFrame = 0;
        std::exception_ptr failure;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine to its new owner.
    Handle Release();

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

} // namespace engine
