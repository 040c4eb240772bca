#pragma once
// Every engine object (game objects and their components) has an id with a generation in one
// process-wide registry, so weak references can tell a live object from a destroyed one without
// ever touching freed memory.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // 0 is the null id
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object;

// Slot table of live objects. A slot's generation grows when its object dies, so old ids read null.
class ObjectRegistry {
public:
    static ObjectId Add(Object* object);
    static void Remove(ObjectId id);
    // Inline: every Ref read comes through here.
    static Object* Find(ObjectId id) {
        const auto& slots = Slots();
        if (id.index == 0 || id.index >= slots.size())
            return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots() {
        static std::vector<Slot> slots(1);  // slot 0 stays the null id
        return slots;
    }
    static std::vector<uint32_t>& FreeSlots();
};

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return _id; }

private:
    ObjectId _id;
};

}  // namespace engine
