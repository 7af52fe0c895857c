// Timed routines: C++20 coroutines that run their first part at once, then wait seconds of scaled
// game time between parts. A routine belongs to a RoutineScheduler, which resumes it at the routine
// phase of a frame and ends it with its scene.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace hf {

class Routine {
public:
    struct promise_type {
        double remaining = 0.0;    // seconds of scaled time still to wait
        long long suspendedAt = 0; // frame in which the routine last suspended

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Game logic has no exceptions; one escaping a routine is a programming fault.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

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
    explicit Routine(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// `co_await wait(s)`: 0 resumes on the next frame (even at time scale 0); more counts scaled time.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return WaitSeconds{seconds}; }

} // namespace hf
