#pragma once
// The enabled components of one type on active objects, so the render system walks only what
// it draws instead of the whole scene. Each item keeps its slot in `_liveSlot`, which makes
// removal constant time. Items join in OnEnable and leave in OnDisable, which the life cycle
// always runs before a component is freed.
#include <cstddef>
#include <limits>
#include <vector>

namespace engine {

template <class T>
class LiveList {
public:
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();

    void Add(T& item) {
        if (item._liveSlot != kNone)
            return;
        item._liveSlot = _items.size();
        _items.push_back(&item);
    }
    void Remove(T& item) {
        size_t slot = item._liveSlot;
        if (slot >= _items.size() || _items[slot] != &item)
            return;
        _items[slot] = _items.back();
        _items[slot]->_liveSlot = slot;
        _items.pop_back();
        item._liveSlot = kNone;
    }
    // Valid until the next Add or Remove.
    const std::vector<T*>& Items() const { return _items; }

private:
    std::vector<T*> _items;
};

}  // namespace engine
