#pragma once
// Engine-private: the Bullet world of one runtime and the bookkeeping that ties it to the
// components. Registration only records what changed; Sync() brings Bullet up to date (new and
// changed shapes, owners after hierarchy changes, poses of everything that follows its
// Transform) and runs before every step and every query.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/detail/Actor.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/ContinuousSweep.h"
#include "engine/physics/detail/JointSet.h"
#include "engine/physics/detail/LayerMatrix.h"
#include "engine/physics/detail/RestingPairs.h"

namespace engine::detail {

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& Dynamics() { return *_world; }

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // Mass, kinematic switch, gravity, constraints: applied at once when the body is built.
    void BodyChanged(Rigidbody& body);
    void AddJoint(HingeJoint& joint);
    void RemoveJoint(HingeJoint& joint);
    void JointChanged(HingeJoint& joint);

    void Sync();
    // Builds only what registration left pending; cheap when nothing is.
    void BuildPending();
    void Step(float dt);
    // While a scene unloads, contacts are dropped instead of delivered.
    void SetUnloading(bool unloading);

    // The Bullet body of a registered Rigidbody, built if pending; null when unregistered.
    btRigidBody* ReadyBody(Rigidbody& body);
    static Actor* ActorOf(const Rigidbody& body);
    static Vec3 ObjectPosition(const Actor& body);
    static Quat ObjectRotation(const Actor& body);

    Rigidbody* OwnerOf(const Collider& collider) const;
    bool MayInteract(const Actor& a, const Actor& b) const;
    const LayerMatrix& Matrix() const { return _matrix; }
    void SetIgnoreLayerCollision(int a, int b, bool ignore);
    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);

private:
    class Filter;
    class OwnWorld;

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    RestingPairs _resting;  // its create functions serve the dispatcher
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<Filter> _filter;  // outlives the world, which calls it
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    // In registration order, so a seeded run builds and steps the same way every time.
    std::vector<std::unique_ptr<ColliderRecord>> _records;
    std::vector<std::unique_ptr<Actor>> _bodies;
    std::unique_ptr<JointSet> _joints;
    ContactTracker _contacts;
    ContinuousSweep _sweep;
    LayerMatrix _matrix;
    // The change counters the last transform scan saw.
    struct Scanned {
        uint64_t moves = ~uint64_t{0};
        uint64_t hierarchy = 0;
        uint64_t layers = 0;
        bool operator==(const Scanned&) const = default;
    };
    Scanned _scanned;
    // WriteBack's list, kept from step to step.
    struct Write {
        int depth;
        Actor* body;
    };
    std::vector<Write> _writes;
    bool _ownersStale = false;
    bool _pending = false;
    bool _unloading = false;

    ColliderRecord* RecordOf(const Collider& collider) const;
    Rigidbody* FindOwner(const Collider& collider) const;
    void Place(ColliderRecord& record);
    void Unplace(ColliderRecord& record);
    void Rebuild(Actor& actor);
    void BuildSingle(Actor& actor);
    void BuildBody(Actor& actor, const btVector3& linear, const btVector3& angular,
                   bool keepVelocity);

public:
    struct BodyPart {
        std::unique_ptr<btCollisionShape> shape;
        Collider* collider;
        Quat rotation;
        Vec3 origin;
    };

private:
    static std::vector<BodyPart> BuildParts(Actor& actor, const Transform& bodyTransform);
    static std::unique_ptr<btCollisionShape> Compound(Actor& actor, std::vector<BodyPart>& parts);
    static btVector3 Inertia(btCollisionShape& shape, bool hasParts, float mass);
    static void ConfigureBody(btRigidBody& body, const Rigidbody& rb);
    static void SetStartVelocity(btRigidBody& body, Rigidbody& rb, bool kinematic,
                                 bool keepVelocity, const btVector3& linear,
                                 const btVector3& angular);
    void RemoveFromWorld(Actor& actor);
    void AddToWorld(Actor& actor);
    void RefreshLayers(Actor& actor);
    void RefreshRiders(const Actor& body);
    void ScanTransforms();
    void FollowTransform(ColliderRecord& record);
    void TeleportBody(Actor& body);
    void FreshenIdle(Actor& body);
    void FreshenAllIdle();
    void ApplyMoves();
    void PrepareStep(float dt);
    void WriteBack();
    void SettleDebris();
};

}  // namespace engine::detail
