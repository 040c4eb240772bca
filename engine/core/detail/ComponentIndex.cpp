#include "engine/core/detail/ComponentIndex.h"

#include <unordered_map>

namespace engine::detail {

namespace {

struct Slot {
    ComponentTypeId id;
    size_t at;
};

struct Index {
    std::vector<std::vector<Component*>> byClass;
    // The class is remembered here: a component being destroyed can no longer say its own.
    std::unordered_map<const Component*, Slot> slots;
};

// Never freed: components of objects kept in statics are destroyed while the program exits.
Index& Shared() {
    static Index& index = *new Index;
    return index;
}

}  // namespace

void ComponentIndex::Add(Component& component) {
    Index& index = Shared();
    const ComponentTypeId id = component.TypeId();
    if (id >= index.byClass.size())
        index.byClass.resize(id + 1);
    std::vector<Component*>& list = index.byClass[id];
    if (!index.slots.try_emplace(&component, Slot{id, list.size()}).second)
        return;
    list.push_back(&component);
}

void ComponentIndex::Remove(const Component& component) {
    Index& index = Shared();
    auto it = index.slots.find(&component);
    if (it == index.slots.end())
        return;
    const Slot slot = it->second;
    index.slots.erase(it);
    std::vector<Component*>& list = index.byClass[slot.id];
    Component* last = list.back();
    list[slot.at] = last;
    list.pop_back();
    if (last != &component)
        index.slots[last].at = slot.at;
}

const std::vector<Component*>& ComponentIndex::OfClass(ComponentTypeId id) {
    static const std::vector<Component*> kNone;
    const Index& index = Shared();
    return id < index.byClass.size() ? index.byClass[id] : kNone;
}

ComponentTypeId ComponentIndex::ClassCount() {
    return static_cast<ComponentTypeId>(Shared().byClass.size());
}

}  // namespace engine::detail
