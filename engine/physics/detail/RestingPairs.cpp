/*
 * Puts a caching layer between Bullet's dispatcher and its contact algorithms. Install registers a
 * wrapping create function for each pair of shape types; when Bullet asks for an algorithm, that
 * function lets the original one build it and, for whole objects, encloses it in a
 * ResumedAlgorithm. From then on the enclosed algorithm runs only when a pose has changed since
 * its last run.
 */
#include "engine/physics/detail/RestingPairs.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <LinearMath/btPoolAllocator.h>

#include <cstring>
#include <new>

namespace engine::detail {

namespace {

// Bit for bit: the same bits in give the same points out, and -0 is not 0 there.
bool SamePose(const btTransform& a, const btTransform& b) {
    const btMatrix3x3& x = a.getBasis();
    const btMatrix3x3& y = b.getBasis();
    for (int row = 0; row < 3; ++row) {
        // Only three of the four scalars are compared: the fourth is padding in btVector3 and may
        // differ between equal poses.
        if (std::memcmp(&x[row], &y[row], 3 * sizeof(btScalar)) != 0)
            return false;
    }
    return std::memcmp(&a.getOrigin(), &b.getOrigin(), 3 * sizeof(btScalar)) == 0;
}

// The wrapped algorithm, run only when one of the two poses differs from its last run.
class ResumedAlgorithm final : public btCollisionAlgorithm {
public:
    ResumedAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, btCollisionAlgorithm& inner)
        : btCollisionAlgorithm(ci), _inner(&inner) {}
    ~ResumedAlgorithm() override {
        // The inner algorithm sits in memory from the dispatcher, so it is destroyed by hand and
        // its block given back, not deleted.
        _inner->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(_inner);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        // A crate at rest on a static floor is tested once and then skipped; a change in the last
        // bit of either pose runs the test again.
        if (_tested && SamePose(_poseA, a->getWorldTransform()) &&
            SamePose(_poseB, b->getWorldTransform())) {
            return;
        }
        _inner->processCollision(a, b, info, result);
        _poseA = a->getWorldTransform();
        _poseB = b->getWorldTransform();
        _tested = true;
    }
    btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b,
                                   const btDispatcherInfo& info,
                                   btManifoldResult* result) override {
        return _inner->calculateTimeOfImpact(a, b, info, result);
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        // The manifold belongs to the inner algorithm, so callers must get it from there, also
        // after skipped steps.
        _inner->getAllContactManifolds(manifolds);
    }

private:
    btCollisionAlgorithm* _inner;
    // Hold no usable pose until _tested is set.
    btTransform _poseA, _poseB;
    bool _tested = false;
};

// The pair of two whole collision objects, not of a compound's children.
bool WholeObjects(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
    // For a compound's child, the wrapper carries the child's shape while the collision object
    // still has the compound, so the two differ.
    return a->getCollisionShape() == a->getCollisionObject()->getCollisionShape() &&
           b->getCollisionShape() == b->getCollisionObject()->getCollisionShape();
}

}  // namespace

struct RestingPairs::CreateFunc final : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(btCollisionAlgorithmCreateFunc& inner) : inner(&inner) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
        btCollisionAlgorithm* algorithm = inner->CreateCollisionAlgorithm(ci, a, b);
        if (!algorithm || !WholeObjects(a, b))
            return algorithm;
        // The wrapper takes a block of its own beside the inner algorithm's, so a wrapped pair
        // uses two.
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(ResumedAlgorithm));
        return new (memory) ResumedAlgorithm(ci, *algorithm);
    }
    btCollisionAlgorithmCreateFunc* inner;
};

// Defined here because unique_ptr needs the complete CreateFunc to delete it, and the header only
// declares it.
RestingPairs::RestingPairs() = default;
RestingPairs::~RestingPairs() = default;

void RestingPairs::Install(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config) {
    // The dispatcher hands out blocks of its pool without checking their size.
    if (config.getCollisionAlgorithmPool()->getElementSize() <
        static_cast<int>(sizeof(ResumedAlgorithm))) {
        // Nothing is registered in this case, so Bullet keeps testing every pair as usual.
        return;
    }
    for (int i = 0; i < MAX_BROADPHASE_COLLISION_TYPES; ++i) {
        for (int j = 0; j < MAX_BROADPHASE_COLLISION_TYPES; ++j) {
            // Read from the configuration, not the dispatcher, so a wrapper is never wrapped
            // again.
            btCollisionAlgorithmCreateFunc* inner = config.getCollisionAlgorithmCreateFunc(i, j);
            if (!inner)
                continue;
            CreateFunc* wrapper = nullptr;
            // Bullet uses one create function for many type pairs, so each distinct one gets a
            // single shared wrapper.
            for (const auto& f : _funcs) {
                if (f->inner == inner)
                    wrapper = f.get();
            }
            if (!wrapper)
                wrapper = _funcs.emplace_back(std::make_unique<CreateFunc>(*inner)).get();
            // The dispatcher keeps this raw pointer, so _funcs must live as long as it creates
            // algorithms.
            dispatcher.registerCollisionCreateFunc(i, j, wrapper);
        }
    }
}

}  // namespace engine::detail
