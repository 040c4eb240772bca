#pragma once
// Destroying objects. The object goes at the end of the frame (or once `delaySeconds` of scaled
// time have passed): OnDisable and OnDestroy run, its children go with it, and every Ref to it
// reads null afterwards. Destroying a component removes just that component.
#include "engine/core/Ref.h"

namespace engine {

class Object;

void Destroy(Object& object, float delaySeconds = 0);

template <class T>
void Destroy(const Ref<T>& ref, float delaySeconds = 0) {
    if (T* object = ref.Get()) Destroy(static_cast<Object&>(*object), delaySeconds);
}

}  // namespace engine
