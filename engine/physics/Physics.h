#pragma once
// Physics: rigid bodies, colliders, triggers, hinge joints, a character capsule and world
// queries, on Bullet. The world steps once per fixed step of the frame.
//
//   auto& crate = engine::GameObject::Create("Crate");
//   crate.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
//   auto& body = crate.AddComponent<engine::Rigidbody>();       // falls under gravity
//   body.AddForce({0, 0, 10}, engine::ForceMode::Impulse);
//   engine::RaycastHit hit;
//   if (engine::Physics::Raycast(from, forward, 50, hit)) hit.collider->GetGameObject();
//
// Components register themselves while they are enabled on an active object, and the world
// builds their Bullet objects before the next step or query. Dynamic bodies write their pose
// into their Transform after each step; everything else follows its Transform, also when a
// behaviour moves it by hand. Contacts found during a step are delivered right after it
// (Collider.h says which pairs report and who hears them). Every query first brings the world
// up to date with the Transforms, so it sees objects where they are now.
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

// Whether queries see trigger colliders.
enum class QueryTriggers { Collide, Ignore };

// Pointers stay valid until the end of the frame (destruction is deferred to then).
struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};  // unit surface normal at the point, facing the ray
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, or null
    bool isTrigger = false;
};

class Physics {
public:
    // Longer queries are cut to this many world units.
    static constexpr float kMaxDistance = 1e6f;

    // The closest hit along the ray within `maxDistance`. A ray that starts inside a collider
    // does not hit that collider.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                        RaycastHit& hit, LayerMask mask = Layers::kDefaultRaycast,
                        QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider the ray crosses, one hit each, in the order Bullet finds them (not sorted
    // by distance).
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance,
                                              LayerMask mask = Layers::kDefaultRaycast,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    // The first collider a sphere of `radius` meets when swept along the ray.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                           float maxDistance, RaycastHit& hit,
                           LayerMask mask = Layers::kDefaultRaycast,
                           QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider touching or inside the sphere, each once, in the order Bullet finds them.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                LayerMask mask = Layers::kAll,
                                                QueryTriggers triggers = QueryTriggers::Collide);

    // The layer collision matrix of the current runtime: all pairs collide at start.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // (0, -9.81, 0) at start.
    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);
};

}  // namespace engine
