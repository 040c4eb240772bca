#pragma once
// Engine-private: an exact record of a Transform and its parents (ids and versions), so the
// world can tell cheaply whether a pose may have changed (a version grew) or the hierarchy
// did (another parent), without computing any pose.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine::detail {

class TransformChain {
public:
    enum class Change { None, Moved, Restructured };

    // Records `from` and its parents up to `stop` (excluded), or to the root when null, and
    // marks them followed, so their moves show in Transform::FollowedChangeCount.
    void Capture(const Transform& from, const Transform* stop);
    // Restructured when a link was replaced, added or removed, or `stop` is no longer above.
    // Inline: most chains are unchanged, which needs no walk of the links.
    Change Compare(const Transform& from, const Transform* stop) const {
        return Unchanged(from, stop) ? Change::None : CompareLinks(from, stop);
    }

private:
    struct Link {
        ObjectId id;
        uint32_t version;
    };
    std::vector<Link> _links;
    bool _reachedStop = false;
    // `from` and `stop` of the last capture, and from's world version then: while it holds,
    // nothing on the chain changed and the links need no walk.
    const Transform* _from = nullptr;
    const Transform* _stop = nullptr;
    uint32_t _worldVersion = 0;

    // The same chain as captured, and nothing on it changed since.
    bool Unchanged(const Transform& from, const Transform* stop) const {
        return &from == _from && stop == _stop && from.WorldVersion() == _worldVersion;
    }
    Change CompareLinks(const Transform& from, const Transform* stop) const;
};

}  // namespace engine::detail
