#pragma once
// Behaviour: the base of game behaviours, a Component that can run routines.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    // Runs at once up to the routine's first wait. Only on a behaviour whose object is active;
    // otherwise nothing runs and the handle is null.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
};

}  // namespace engine
