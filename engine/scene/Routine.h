// Routines: work spread over frames, written as C++20 coroutines.
//
//   engine::Routine Fade(float seconds) {
//       while (...) co_await engine::NextFrame{};
//       co_await engine::WaitForSeconds{0.5f};
//       co_await engine::EndOfFrame{};
//   }
//
// Started through Component::StartRoutine; the first part runs at once, up to the first wait.
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct NextFrame {};
struct EndOfFrame {};
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
struct WaitUntil {
    std::function<bool()> condition;
};

enum class RoutineWait { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until, Child, Done };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double until = 0.0; // time for the timed waits, frame for NextFrame
        std::function<bool()> condition;
        Handle child;     // a nested routine this one waits for
        bool started = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            wait = RoutineWait::Done;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        WaitAwaiter await_transform(NextFrame) {
            wait = RoutineWait::NextFrame;
            return {};
        }
        WaitAwaiter await_transform(EndOfFrame) {
            wait = RoutineWait::EndOfFrame;
            return {};
        }
        WaitAwaiter await_transform(WaitForSeconds w) {
            wait = RoutineWait::Seconds;
            until = w.seconds; // turned into an absolute time by the scheduler
            return {};
        }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) {
            wait = RoutineWait::SecondsRealtime;
            until = w.seconds;
            return {};
        }
        WaitAwaiter await_transform(WaitUntil w) {
            wait = RoutineWait::Until;
            condition = std::move(w.condition);
            return {};
        }
        WaitAwaiter await_transform(Routine&& r) {
            wait = RoutineWait::Child;
            child = r.Release();
            return {};
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Identifies a started routine so it can be stopped; 0 is none.
using RoutineId = unsigned long long;

} // namespace engine
