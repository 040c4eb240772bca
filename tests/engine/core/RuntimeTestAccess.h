#pragma once
// Reads the runtime's phase lists, to show which components a frame walks.
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace engine {

struct RuntimeTestAccess {
    static size_t Listed(const Runtime& runtime, Phase phase) {
        switch (phase) {
            case kPhaseStart:
                return runtime._starts.size();
            case kPhaseFixedUpdate:
                return runtime._fixedUpdates.size();
            case kPhaseUpdate:
                return runtime._updates.size();
            case kPhaseLateUpdate:
                return runtime._lateUpdates.size();
        }
        return 0;
    }
};

}  // namespace engine
