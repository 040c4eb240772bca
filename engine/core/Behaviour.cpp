/*
 * Forwards routine calls to the RoutineRunner of the current runtime, refusing to start one on an
 * inactive object.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Needs a RoutineRunner in the current runtime, because the lookup result is dereferenced
// directly.
RoutineRunner& Runner() {
    return *Runtime::Current().FindSystem<RoutineRunner>();
}

}  // namespace

RoutineHandle Behaviour::StartRoutine(Routine&& routine) {
    if (!GetGameObject().ActiveInHierarchy()) {
        Log::Error("Routine not started: " + CutForMessage(Name()) + " is inactive");
        return {};
    }
    return Runner().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (handle)
        Runner().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    Runner().StopAll(*this);
}

bool Behaviour::IsRunning(RoutineHandle handle) const {
    // A null handle answers false without looking up the runner.
    return handle && Runner().IsRunning(handle);
}

}  // namespace engine
