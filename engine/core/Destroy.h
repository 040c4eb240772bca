#pragma once
// Destroying objects. The object goes at the end of the frame (or once `delaySeconds` of scaled
// time have passed): OnDisable and OnDestroy run, its children go with it, and every Ref to it
// reads null afterwards. Destroying a component removes just that component.
#include "engine/core/Ref.h"

namespace engine {

class Object;

void Destroy(Object& object, float delaySeconds = 0);

// T may be an interface: its Ref already knows the object behind it.
template <class T>
void Destroy(const Ref<T>& ref, float delaySeconds = 0) {
    if (Object* object = ref.Raw(); object && ref.Get())
        Destroy(*object, delaySeconds);
}

}  // namespace engine
