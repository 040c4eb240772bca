#pragma once
// RoutineRunner: what a Behaviour needs of the routine scheduler. Declared here so that core
// stays below engine/routine, whose RoutineScheduler implements it; the Routine type itself is
// in engine/routine/Routine.h, which code that writes routines includes.
#include <cstdint>

namespace engine {

class Component;
class Routine;

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class RoutineRunner {
public:
    // Runs `routine` at once up to its first wait; null handle when it ended right away.
    virtual RoutineHandle Start(Component& owner, Routine&& routine) = 0;
    virtual void Stop(RoutineHandle handle) = 0;
    virtual void StopAll(const Component& owner) = 0;
    virtual bool IsRunning(RoutineHandle handle) const = 0;

protected:
    ~RoutineRunner() = default;
};

}  // namespace engine
