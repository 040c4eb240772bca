#pragma once
// ClassCast: dynamic_cast, worked out once per class. A cast across interfaces moves the
// pointer by an amount fixed by the object's class, and dynamic_cast is slow at finding it.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

template <class T, class I>
T* ClassCast(I* item) {
    if (!item)
        return nullptr;
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool casts;
    };
    static std::vector<Known> known;
    const std::type_info* type = &typeid(*item);
    const auto from = reinterpret_cast<std::uintptr_t>(item);
    for (const Known& k : known) {
        if (k.type == type)
            return k.casts ? reinterpret_cast<T*>(from + k.offset) : nullptr;
    }
    T* cast = dynamic_cast<T*>(item);
    known.push_back({type, cast ? std::ptrdiff_t(reinterpret_cast<std::uintptr_t>(cast) - from) : 0,
                     cast != nullptr});
    return cast;
}
