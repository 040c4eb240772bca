#pragma once
// Engine-private: every component on an object, listed by its concrete class, so a search for
// one type visits only the components of the classes that are of it instead of the scene.
#include <vector>

#include "engine/core/Component.h"

namespace engine::detail {

class ComponentIndex {
public:
    // When a component joins an object; Remove when it is destroyed (a miss is fine).
    static void Add(Component& component);
    static void Remove(const Component& component);
    // Components of one concrete class, in no particular order.
    static const std::vector<Component*>& OfClass(ComponentTypeId id);
    static ComponentTypeId ClassCount();
};

}  // namespace engine::detail
