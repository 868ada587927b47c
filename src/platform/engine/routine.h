#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace jelly::engine {

// What a suspended routine waits for; the scheduler reads it after every resume.
struct RoutineWake {
    enum class Kind { None, Seconds, NextFrame } kind = Kind::None;
    double seconds = 0;
};

// A timed routine: a C++20 coroutine that a component starts and the scene's scheduler resumes.
class Routine {
  public:
    struct promise_type {
        RoutineWake wake;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs the routine up to its next wait; returns what it now waits for.
    RoutineWake resume() {
        handle_.promise().wake = {};
        handle_.resume();
        return handle_.done() ? RoutineWake{} : handle_.promise().wake;
    }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaiter for `co_await wait(seconds)`.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wake = {RoutineWake::Kind::Seconds, seconds};
    }
    void await_resume() const noexcept {}
};

// Awaiter for `co_await nextFrame()`.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wake = {RoutineWake::Kind::NextFrame, 0};
    }
    void await_resume() const noexcept {}
};

// Suspends the routine until the first frame at which the given game time has passed (at least one frame).
inline WaitSeconds wait(double seconds) {
    return WaitSeconds{seconds};
}
// Suspends the routine until the next frame.
inline WaitNextFrame nextFrame() {
    return WaitNextFrame{};
}

}  // namespace jelly::engine
