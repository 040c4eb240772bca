#pragma once
// Engine-private: which pairs of colliders touch, step to step, and the callbacks that follow.
// After a step it reads Bullet's contact manifolds, keeps the pairs that report (the rule is
// in Collider.h) and delivers, in this order: trigger exits of pairs that stopped touching,
// trigger enters, collision enters. A pair counts as newly touching once its shapes overlap,
// and as still touching while Bullet keeps any contact point for it, so resting contacts do not
// flicker.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

namespace engine {
class Collider;
}

namespace engine::detail {

class BulletWorld;
struct Actor;

struct PairKey {
    uint64_t a = 0, b = 0;  // collider ids, a < b
    bool operator==(const PairKey&) const = default;
    auto operator<=>(const PairKey&) const = default;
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
    // One pair of colliders with contact points in this step, seen from `a` (the lower id).
    struct Touch {
        PairKey key;
        Collider* a = nullptr;
        Collider* b = nullptr;
        Actor* actorA = nullptr;
        Actor* actorB = nullptr;
        bool reports = false;
        bool trigger = false;
        int known = -1;  // index in _pairs when touching since an earlier step: no enter
        float minDistance = std::numeric_limits<float>::max();
        std::vector<ContactPoint> contacts;  // normals point from b to a
        Vec3 impulseOnA{0};
    };

    std::vector<Pair> _pairs;
    // The keys of _pairs in order, with their index there.
    std::vector<std::pair<PairKey, int>> _known;
    // Update's working lists, kept from step to step so a step allocates nothing.
    std::vector<Touch> _touches;  // the first _touchCount are this step's, in the order found
    size_t _touchCount = 0;
    std::vector<int> _slots;  // an open hash of this step's touches by key
    std::vector<Pair> _next;
    std::vector<char> _stays;  // per pair of _pairs: still touching

    void ReadManifolds(btDispatcher& dispatcher, const BulletWorld& world);
    Touch& TouchOf(Collider& x, Collider& y, Actor& ax, Actor& ay, bool& flipped,
                   const BulletWorld& world);
    int KnownIndex(const PairKey& key) const;
    void Commit(std::vector<Pair>& pairs);
    static void Exit(const Pair& pair);
};

}  // namespace engine::detail
