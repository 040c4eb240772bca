#pragma once
// Routine: work that spans frames, written as a C++20 coroutine on a behaviour.
//
//   engine::Routine Blink() {
//       for (;;) {
//           co_await engine::WaitSeconds{0.5f};   // scaled time: stops while the time scale is 0
//           co_await engine::WaitRealtime{0.1f};  // real time
//           co_await engine::NextFrame{};
//           co_await engine::WaitUntil{[this] { return _ready; }};
//           co_await OtherRoutine();              // runs it to its end first
//       }
//   }
//   _blink = StartRoutine(Blink());                // runs at once up to its first wait
//   StopRoutine(_blink);
//
// Routines resume once per frame, after Update and the navigation step. All of a behaviour's
// routines end when it is destroyed or its object goes inactive (disabling the behaviour alone
// keeps them running). Every wait lasts at least until the next frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/RoutineRunner.h"

namespace engine {

struct NextFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, Scaled, Real, Until, While, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        long frame = 0;    // frame in which the wait began
        double until = 0;  // end of a timed wait, on its clock
        std::function<bool()> condition;
        Handle child;  // a nested routine this one waits for
        bool failed = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(Routine&& nested);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over (to the scheduler or a parent routine).
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

}  // namespace engine
