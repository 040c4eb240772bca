#pragma once
// ClassCast<T>(p): dynamic_cast<T*>(p), worked out once per concrete class. A cast across
// classes moves the pointer by an amount fixed by the object's class (and by which of its
// bases `p` points at), and dynamic_cast is slow at finding it, slowest when it fails.
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

template <class T, class From>
T* ClassCast(From* from) {
    if (!from)
        return nullptr;
    struct Known {
        const std::type_info* type;
        std::intptr_t base;  // where `from` sits in the whole object
        std::intptr_t offset;
        bool casts;
    };
    // Never freed: objects destroyed while the program exits still ask.
    static std::vector<Known>& known = *new std::vector<Known>;
    const std::type_info* type = &typeid(*from);
    const auto address = reinterpret_cast<std::intptr_t>(from);
    const auto base =
        address - reinterpret_cast<std::intptr_t>(dynamic_cast<const volatile void*>(from));
    for (const Known& k : known) {
        if (k.type == type && k.base == base)
            return k.casts ? reinterpret_cast<T*>(address + k.offset) : nullptr;
    }
    T* cast = dynamic_cast<T*>(from);
    known.push_back(
        {type, base, cast ? reinterpret_cast<std::intptr_t>(cast) - address : 0, cast != nullptr});
    return cast;
}

}  // namespace engine
