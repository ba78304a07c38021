// Step routines: C++20 coroutines that wait on scaled game time.
//
//     Routine PickPaper() { co_await wait(3.0); ... }
//
// The frame loop resumes them; they stop when their object is deactivated or the
// scene unloads.
#pragma once

#include "engine/core/Ticks.h"

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Routine {
public:
    struct promise_type {
        Ticks wait_for = 0; // set by the awaiter: how long until the next resumption
        bool next_frame = false;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitSeconds {
    Ticks ticks;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait_for = ticks;
        h.promise().next_frame = false;
    }
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().next_frame = true; }
    void await_resume() const noexcept {}
};

// `co_await wait(2.0)`: two seconds of scaled time.
inline WaitSeconds wait(double seconds) {
    return {seconds_to_ticks(seconds)};
}
// `co_await next_frame()`: until the next frame's delayed calls.
inline WaitFrame next_frame() {
    return {};
}

} // namespace engine
