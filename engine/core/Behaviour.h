#pragma once
// Behaviour: the base of game behaviours, a Component that can run routines.
#include "engine/core/Component.h"
#include "engine/core/RoutineRunner.h"

namespace engine {

class Behaviour : public Component {
public:
    // Runs at once up to the routine's first wait. Only on a behaviour whose object is active;
    // otherwise nothing runs and the handle is null. Routines come from
    // engine/routine/Routine.h; the scheduler there runs them.
    RoutineHandle StartRoutine(Routine&& routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
};

}  // namespace engine
