/*
 * Records the id and version of a transform and its parents, then compares the live chain with
 * that record link by link. CompareLinks reads what the last Capture stored.
 */
#include "engine/physics/detail/TransformChain.h"

#include "engine/core/Transform.h"

namespace engine::detail {

void TransformChain::Capture(const Transform& from, const Transform* stop) {
    _links.clear();
    const Transform* t = &from;
    for (; t && t != stop; t = t->Parent()) {
        t->SetFollowed();
        _links.push_back({t->Id(), t->Version()});
    }
    _reachedStop = t == stop;
    _from = &from;
    _stop = stop;
    _worldVersion = from.WorldVersion();
}

TransformChain::Change TransformChain::CompareLinks(const Transform& from,
                                                    const Transform* stop) const {
    bool moved = false;
    size_t i = 0;
    const Transform* t = &from;
    for (; t && t != stop; t = t->Parent(), ++i) {
        // A different id ends the walk at once, so Restructured outranks a version change found
        // lower down.
        if (i >= _links.size() || !(_links[i].id == t->Id()))
            return Change::Restructured;
        if (_links[i].version != t->Version())
            moved = true;
    }
    // Catches a chain that became shorter, and one that reached the root without meeting a
    // non-null stop.
    if (i != _links.size() || (t == stop) != _reachedStop || (stop && t != stop)) {
        return Change::Restructured;
    }
    return moved ? Change::Moved : Change::None;
}

}  // namespace engine::detail
