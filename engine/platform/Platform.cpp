/*
 * Holds two process-wide flags, window away and quit requested, for other code to set and poll.
 * Constructing a PlatformSystem clears both, so neither carries over into the next run.
 */
#include "engine/platform/Platform.h"

#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

bool gWindowAway = false;
bool gQuitRequested = false;

class PlatformSystem final : public System {
public:
    PlatformSystem() { Platform::Reset(); }
};

const bool kRegistered =
    SystemRegistry::Add([] { return std::unique_ptr<System>(std::make_unique<PlatformSystem>()); });

}  // namespace

bool Platform::WindowAway() {
    return gWindowAway;
}

void Platform::SetWindowAway(bool away) {
    gWindowAway = away;
}

void Platform::RequestQuit() {
    // Stays set until Reset; repeated requests change nothing.
    gQuitRequested = true;
}

bool Platform::QuitRequested() {
    return gQuitRequested;
}

void Platform::Reset() {
    gWindowAway = false;
    gQuitRequested = false;
}

}  // namespace engine
