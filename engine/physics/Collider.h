#pragma once
// Collider: the base of every physics shape. A collider takes part while it is enabled on an
// active object; it uses its object's layer and its Transform's world pose and lossy scale.
// A solid collider belongs to the nearest Rigidbody on its object or up the hierarchy (several
// colliders make one compound body); without one it is static and follows its Transform.
//
// Which pairs report contacts (checked per pair of colliders; the layer matrix applies first,
// and two colliders of the same body never report):
//   - trigger enter and exit: at least one of the two is a trigger and at least one belongs to
//     a rigid body (a kinematic body or a CharacterController counts);
//   - collision enter: neither is a trigger and at least one belongs to a non-kinematic body.
// Two kinds of trigger pair are left out, as nothing needs them and they are most of the work
// of a moving column: a trigger that is static or on a kinematic body never meets a static
// solid collider (ground, walls), and two triggers on static or kinematic bodies never meet
// each other. Trigger volumes that stand still meet every trigger that moves through them, and a
// trigger on a dynamic body (something thrown) meets every trigger it flies into.
// Debris (Rigidbody::SetDebris, the fragments of a fracture) meets neither other debris nor any
// trigger: it lands on the ground and bounces off solid bodies, and rays still find it.
// A trigger exit also comes when the pair stops overlapping after a step, and at once when one
// of the two is disabled, deactivated or destroyed.
//
// Who hears it: every component (enabled or not) on each collider's object and, for a collider
// on a child of its body, every component on the body's object too, as long as that object is
// active. Each side is told about the other side's collider. Before every single call both
// colliders are checked again, so a handler that disables or deactivates the other side stops
// the rest of that delivery. A trigger exit goes to exactly the components that heard the
// matching enter (those still there, on active objects).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody;
namespace detail {
class BulletWorld;
struct ColliderRecord;
}  // namespace detail

// A collider's geometry in its object's local space, before scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh };
    Kind kind = Kind::Box;
    Vec3 center{0};
    Vec3 size{1};                               // box: full edge lengths
    float radius = 0.5f;                        // sphere, capsule
    float height = 2;                           // capsule: total length, caps included
    int direction = 1;                          // capsule axis: 0 X, 1 Y, 2 Z
    const std::vector<Vec3>* points = nullptr;  // convex mesh: the hull's points
};

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);

    // The body this collider belongs to (the nearest enabled Rigidbody up the hierarchy), or null.
    Rigidbody* AttachedRigidbody() const;

    virtual ColliderShape Shape() const = 0;

    // The point of the shape nearest to the world point `point` (the point itself when inside).
    // Exact for boxes, spheres and capsules under uniform scale; a convex mesh answers for the
    // box around its points.
    Vec3 ClosestPoint(const Vec3& point) const;

    void Fields(FieldVisitor& v) override { v("_isTrigger", _isTrigger); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this after changing their geometry.
    void ShapeChanged();

private:
    friend class detail::BulletWorld;

    bool _isTrigger = false;
    detail::ColliderRecord* _record = nullptr;  // set while registered with the world
};

}  // namespace engine
