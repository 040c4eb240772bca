#pragma once
// Engine-private: which pairs of colliders touch, step to step, and the callbacks that follow.
// After a step it reads Bullet's contact manifolds, keeps the pairs that report (the rule is
// in Collider.h) and delivers, in this order: trigger exits of pairs that stopped touching,
// trigger enters, collision enters. A pair counts as newly touching once its shapes overlap,
// and as still touching while Bullet keeps any contact point for it, so resting contacts do not
// flicker.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace engine::detail {

class BulletWorld;

struct PairKey {
    uint64_t a = 0, b = 0;  // collider ids, a < b
    bool operator==(const PairKey&) const = default;
};

struct PairKeyHash {
    size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.a * 31 + k.b); }
};

class ContactTracker {
public:
    void Update(btDispatcher& dispatcher, const BulletWorld& world);
    // `collider` leaves the world: its trigger pairs exit now (when `deliver`) and all its
    // pairs are forgotten.
    void Forget(const Collider& collider, bool deliver);
    void Clear();

private:
    // Trigger pairs remember which components heard their enter, on each side.
    struct Heard {
        std::vector<ObjectId> a, b;
    };
    struct Pair {
        PairKey key;
        ObjectId a, b;
        bool trigger;
        std::shared_ptr<Heard> heard;
    };
    std::vector<Pair> _pairs;
    std::unordered_map<PairKey, size_t, PairKeyHash> _index;

    void Commit(std::vector<Pair> pairs);
    static void Exit(const Pair& pair);
};

}  // namespace engine::detail
