#pragma once
// Engine-private: Bullet's narrowphase skipped for pairs that have not moved. A pair's contact
// points follow from the two poses alone, and testing a pair again at the poses it was last
// tested at finds the same points, so the manifold it left is still exact. Many pairs stand
// still for a long time while Bullet tests them every step: triggers around parked cars and
// props, and pickups lying inside them (a sphere deep inside a box costs a full penetration
// search each time).
//
// Install wraps every contact algorithm the dispatcher would create for a pair of collision
// objects in one that remembers the poses of its last test. Compound children are left alone:
// their pair is skipped as a whole.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine::detail {

class RestingPairs {
public:
    RestingPairs();
    ~RestingPairs();
    RestingPairs(const RestingPairs&) = delete;
    RestingPairs& operator=(const RestingPairs&) = delete;

    // `dispatcher` must have been built on `config`; both outlive this object's algorithms,
    // which the dispatcher frees.
    void Install(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);

private:
    struct CreateFunc;
    std::vector<std::unique_ptr<CreateFunc>> _funcs;
};

}  // namespace engine::detail
