#pragma once
// Ref<T>: a weak reference to an engine object. It reads as null once the object is gone
// (destroyed at the end of a frame, or its scene unloaded). Cheap to copy and compare.
//
//   engine::Ref<Collector> target = collector;   // from a pointer or reference
//   if (Collector* c = target.Get()) c->Hit();   // never keep `c` across frames
//
// T may be an engine object type or an interface implemented by a component.
#include <type_traits>

#include "engine/core/ClassCast.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Type-erased part shared by every Ref, used by content loading and cloning.
class RefBase {
public:
    ObjectId Id() const { return _id; }
    void SetId(ObjectId id) { _id = id; }
    Object* Raw() const { return ObjectRegistry::Find(_id); }

protected:
    ObjectId _id;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Assign(object); }
    Ref(T& object) { Assign(&object); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Assign(other.Get()); }

    T* Get() const {
        Object* raw = Raw();
        if (!raw)
            return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(raw);
        } else {
            return ClassCast<T>(raw);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return _id == other._id; }
    bool operator==(const T* object) const { return Get() == object; }

    void Reset() { _id = {}; }

private:
    void Assign(T* object) {
        if (!object) {
            _id = {};
        } else if constexpr (std::is_base_of_v<Object, T>) {
            _id = static_cast<const Object*>(object)->Id();
        } else {
            auto* base = ClassCast<const Object>(object);
            _id = base ? base->Id() : ObjectId{};
        }
    }
};

}  // namespace engine
