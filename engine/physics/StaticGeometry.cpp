/*
 * Walks a scene's objects from the roots down and appends each static collider as a convex hull of
 * world-space triangles. Collect passes down whether an enabled Rigidbody sits on or above the
 * object, and AddHull converts one collider. Output only refers to the caller's arrays, so
 * whatever they already hold stays in front.
 */
#include "engine/physics/StaticGeometry.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace engine {

namespace {

using detail::ToVec;

struct Output {
    std::vector<Vec3>& vertices;
    std::vector<int>& indices;
    LayerMask mask;
};

bool HasEnabledBody(const GameObject& go) {
    for (const Rigidbody* body : go.GetComponents<Rigidbody>()) {
        if (body->Enabled())
            return true;
    }
    return false;
}

void AddHull(const Collider& collider, Output& out) {
    const Transform& t = collider.GetTransform();
    detail::BuiltShape built = detail::BuildShape(collider.Shape(), t.LossyScale());
    if (!built.shape)
        return;
    btShapeHull hull(built.shape.get());
    // A hull without triangles ends here, which also keeps the centroid's division away from zero.
    if (!hull.buildHull(built.shape->getMargin()) || hull.numTriangles() == 0)
        return;
    Quat rotation = t.Rotation();
    Vec3 origin = t.Position() + rotation * built.offset;
    // Hull indices count from 0 and are shifted past the vertices already present: with 100 there,
    // hull index 3 becomes 103.
    int base = static_cast<int>(out.vertices.size());
    Vec3 centroid{0};
    for (int i = 0; i < hull.numVertices(); ++i) {
        Vec3 v = origin + rotation * ToVec(hull.getVertexPointer()[i]);
        out.vertices.push_back(v);
        centroid += v;
    }
    // The mean of a convex hull's vertices lies inside it, so it can tell inwards from outwards.
    centroid /= static_cast<float>(hull.numVertices());
    const unsigned int* idx = hull.getIndexPointer();
    for (int i = 0; i < hull.numTriangles(); ++i) {
        int a = base + static_cast<int>(idx[3 * i]);
        int b = base + static_cast<int>(idx[3 * i + 1]);
        int c = base + static_cast<int>(idx[3 * i + 2]);
        const Vec3& pa = out.vertices[a];
        Vec3 normal = glm::cross(out.vertices[b] - pa, out.vertices[c] - pa);
        // Wind every triangle the same way: its normal points away from the hull's inside.
        if (glm::dot(normal, pa - centroid) < 0)
            std::swap(b, c);
        out.indices.insert(out.indices.end(), {a, b, c});
    }
}

void Collect(const GameObject& go, bool inBody, Output& out) {
    // An inactive object cuts off its whole subtree.
    if (!go.ActiveSelf())
        return;
    bool body = inBody || HasEnabledBody(go);
    // Layer and body only exclude this object's own colliders; the children are still visited,
    // each with its own layer.
    if (!body && (Layers::Mask(go.Layer()) & out.mask)) {
        for (const Collider* collider : go.GetComponents<Collider>()) {
            if (!collider->Enabled() || collider->IsTrigger() ||
                dynamic_cast<const CharacterController*>(collider)) {
                continue;
            }
            AddHull(*collider, out);
        }
    }
    for (size_t i = 0; i < go.ChildCount(); ++i)
        Collect(go.Child(i), body, out);
}

}  // namespace

void CollectStaticGeometry(const Scene& scene, std::vector<Vec3>& vertices,
                           std::vector<int>& indices, LayerMask mask) {
    Output out{vertices, indices, mask};
    for (const auto& root : scene.Roots())
        Collect(*root, false, out);
}

}  // namespace engine
