#include "app/AutoFinger.h"

#include "engine/app/Input.h"

void AutoFinger::Feed() const {
    engine::Input::SetPointer(position, down);
}
