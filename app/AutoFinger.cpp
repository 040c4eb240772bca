/*
 * Passes the finger's current position and touch state to Input::SetPointer.
 */
#include "app/AutoFinger.h"

#include "engine/platform/Input.h"

void AutoFinger::Feed() const {
    engine::Input::SetPointer(position, down);
}
