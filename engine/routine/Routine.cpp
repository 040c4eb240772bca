/*
 * Holds the ownership rules of a coroutine frame and the bookkeeping of its waits. Each co_await
 * passes through an await_transform overload, which notes in the promise what is awaited and since
 * which frame, then suspends. Nothing here resumes a frame; the scheduler reads the promise and
 * decides when to.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle)
            _handle.destroy();
        // Emptying the source keeps its destructor from destroying the same frame again.
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle)
        _handle.destroy();
}

void Routine::promise_type::unhandled_exception() {
    // Nothing may throw across a frame: log it and let the scheduler drop the routine.
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    frame = Time::FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::Scaled;
    frame = Time::FrameCount();
    // Stored as a point in time: 0.5 s awaited at 10.0 gives 10.5.
    until = Time::Seconds() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealtime w) {
    wait = WaitKind::Real;
    frame = Time::FrameCount();
    until = Time::UnscaledSeconds() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    frame = Time::FrameCount();
    condition = std::move(w.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = WaitKind::While;
    frame = Time::FrameCount();
    condition = std::move(w.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
    wait = WaitKind::Child;
    frame = Time::FrameCount();
    // Release moves ownership into the promise; otherwise the awaited Routine would destroy the
    // nested frame when it goes out of scope.
    child = nested.Release();
    return {};
}

}  // namespace engine
