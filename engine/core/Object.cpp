/*
 * Gives each engine object a registry slot when it is constructed and takes it back on
 * destruction. Freed slots are reused under a higher generation.
 */
#include "engine/core/Object.h"

namespace engine {

std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

ObjectId ObjectRegistry::Add(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size())
        return;
    Slot& slot = slots[id.index];
    if (slot.generation != id.generation)
        return;
    slot.object = nullptr;
    // After id {5, 1} is removed, slot 5 is at generation 2, so its next object gets {5, 2} and
    // the old id no longer matches.
    ++slot.generation;
    FreeSlots().push_back(id.index);
}

Object::Object() : _id(ObjectRegistry::Add(this)) {}

Object::~Object() {
    ObjectRegistry::Remove(_id);
}

}  // namespace engine
