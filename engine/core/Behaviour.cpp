#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!GetGameObject().ActiveInHierarchy()) {
        Log::Error("Routine not started: " + CutForMessage(Name()) + " is inactive");
        return {};
    }
    return RoutineScheduler::Current().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (handle)
        RoutineScheduler::Current().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    RoutineScheduler::Current().StopAll(*this);
}

bool Behaviour::IsRunning(RoutineHandle handle) const {
    return handle && RoutineScheduler::Current().IsRunning(handle);
}

}  // namespace engine
