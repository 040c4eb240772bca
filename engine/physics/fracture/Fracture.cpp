/*
 * Cuts a target's visible meshes into convex cells and sends each one flying as a debris body.
 * Both Explode forms wrap the callback in an Event and pass it to Begin, which turns off the solid
 * colliders, lets Shatter build the fragments of each renderer and stores an Explosion. From then
 * on Update drives the stored explosions: Fade shrinks and sinks their fragments near the end, and
 * Finished is raised once the lifetime has passed. Each Explosion keeps the lifetime it started
 * with, so a later SetFragmentLifetime does not change one already running.
 */
#include "engine/physics/fracture/Fracture.h"

#include <algorithm>
#include <memory>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/fracture/VoronoiSplit.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Kilograms per cubic unit, so big pieces weigh more than chips.
constexpr float kFragmentDensity = 50;
// Faces smaller than this (square units) are left out of a fragment's mesh.
constexpr float kMinFaceArea = 1e-8f;

// Fragments fly out and up: the push comes from below the centre, and every fragment of the
// target is well inside the blast.
constexpr float kBlastReach = 2;

struct FragmentShape {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;
};

// The cell's faces as triangles around `origin` in the axes of `rotation`.
FragmentShape ShapeOf(const detail::ConvexPiece& cell, const Vec3& origin, const Quat& rotation) {
    // Takes the rotation out of the points; the fragment object gets the same rotation back, so
    // the mesh lands exactly where the cell was.
    const Quat toLocal = glm::inverse(rotation);
    FragmentShape shape;
    for (const auto& face : cell.Faces()) {
        // Each face adds its own copies of its corners, so its indices count from here and no
        // vertex is shared between faces.
        const uint32_t first = static_cast<uint32_t>(shape.positions.size());
        for (const Vec3& p : face)
            shape.positions.push_back(toLocal * (p - origin));
        // A fan from the first corner, which works because the face is convex: five corners give
        // (0,1,2), (0,2,3) and (0,3,4), counted from `first`.
        for (uint32_t i = 1; i + 1 < face.size(); ++i) {
            const Vec3& a = shape.positions[first];
            const Vec3& b = shape.positions[first + i];
            const Vec3& c = shape.positions[first + i + 1];
            // Half the cross product's length is the triangle's area. The test is per triangle, so
            // one thin triangle is dropped while the rest of its fan stays.
            if (glm::length(glm::cross(b - a, c - a)) * 0.5f > kMinFaceArea)
                shape.indices.insert(shape.indices.end(), {first, first + i, first + i + 1});
        }
    }
    return shape;
}

std::vector<MeshRenderer*> VisibleRenderers(GameObject& target) {
    std::vector<MeshRenderer*> out;
    for (MeshRenderer* r : target.GetComponentsInChildren<MeshRenderer>()) {
        if (r->Enabled() && r->GetMesh())
            out.push_back(r);
    }
    return out;
}

Bounds AreaOf(const std::vector<MeshRenderer*>& renderers, const GameObject& target) {
    // Must come before front(), which needs at least one renderer. A target already broken ends up
    // here, since its renderers are disabled.
    if (renderers.empty())
        return {target.GetTransform().Position(), Vec3(0)};
    Bounds area = renderers.front()->WorldBounds();
    for (const MeshRenderer* r : renderers)
        area.Encapsulate(r->WorldBounds());
    return area;
}

void DisableSolidColliders(GameObject& target) {
    for (Collider* c : target.GetComponentsInChildren<Collider>()) {
        if (!c->IsTrigger())
            c->SetEnabled(false);
    }
}

}  // namespace

Fracture& Fracture::Instance() {
    if (!_instance)
        _instance = SceneManager::FindObjectOfType<Fracture>(true);
    if (!_instance)
        _instance = GameObject::Create("Fracture").AddComponent<Fracture>();
    return *_instance;
}

void Fracture::Awake() {
    _instance = this;
}

void Fracture::Fields(FieldVisitor& v) {
    v("_fragmentCount", _fragmentCount);
    v("_force", _force);
    v("_fragmentLifetime", _fragmentLifetime);
}

void Fracture::Explode(GameObject& target, std::function<void(float, ExplosionState)> onExploded) {
    Event<float, ExplosionState> done;
    if (onExploded)
        done.Subscribe(std::move(onExploded));
    Begin(target, std::move(done));
}

void Fracture::Begin(GameObject& target, Event<float, ExplosionState> onExploded) {
    const std::vector<MeshRenderer*> renderers = VisibleRenderers(target);
    // Measured over all renderers together, so the fragments of every one are pushed from the same
    // centre.
    const Bounds area = AreaOf(renderers, target);
    // Out of the way first, so the fragments do not start inside the target's own colliders.
    DisableSolidColliders(target);
    std::vector<Ref<GameObject>> fragments;
    for (MeshRenderer* r : renderers) {
        Shatter(*r, area, fragments);
        r->SetEnabled(false);
    }
    // The event is copied, not moved, because the next line still raises the local one. Raising
    // the local also keeps it valid if the callback starts another explosion and `_explosions`
    // grows.
    _explosions.push_back({onExploded, Time::Seconds(), _fragmentLifetime, std::move(fragments)});
    onExploded.Raise(0, ExplosionState::Started);
}

void Fracture::Shatter(MeshRenderer& renderer, const Bounds& area,
                       std::vector<Ref<GameObject>>& out) {
    const Mesh& mesh = *renderer.GetMesh();
    const Transform& transform = renderer.GetTransform();
    const Mat4 toWorld = transform.LocalToWorld();
    std::vector<Vec3> corners;
    corners.reserve(mesh.Indices().size());
    // Unrolls the index buffer so that every three points in a row are one triangle, the form
    // FromTriangles takes.
    for (uint32_t index : mesh.Indices())
        corners.push_back(Vec3(toWorld * Vec4(mesh.Positions()[index], 1)));
    // A negative determinant means the transform mirrors, as a scale of (-1, 1, 1) does, and so
    // reverses the winding of every triangle.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
    const auto piece = detail::ConvexPiece::FromTriangles(corners, mirrored);

    // One copy of the look, shared by all of this renderer's fragments.
    const auto material = std::make_shared<Material>(renderer.SharedMaterial());
    const Quat rotation = transform.Rotation();
    // Twice the half diagonal of the area: extents of (1, 1, 1) give about 3.46. The floor of 0.5
    // keeps the radius at 1 or more for tiny targets.
    const float blastRadius = kBlastReach * std::max(glm::length(area.extents), 0.5f);
    const Vec3 blastCenter = area.center;
    for (const auto& cell : detail::SplitIntoCells(piece, _fragmentCount)) {
        // The centre of mass becomes the fragment's origin, so mesh and hull points are both
        // stored relative to it.
        const Vec3 origin = cell.Centroid();
        FragmentShape shape = ShapeOf(cell, origin, rotation);
        auto fragmentMesh = Mesh::Faceted(shape.positions, shape.indices);
        // Checked before the object is created, so a cell without a mesh leaves no empty object in
        // the scene.
        if (!fragmentMesh)
            continue;
        auto& fragment = GameObject::Create(renderer.GetGameObject().Name() + " Fragment");
        fragment.SetLayer(renderer.GetGameObject().Layer());
        fragment.GetTransform().SetPositionAndRotation(origin, rotation);

        auto& look = fragment.AddComponent<MeshRenderer>();
        look.SetMesh(std::move(fragmentMesh));
        look.SetSharedMaterial(material);
        look.SetPropertyBlock(renderer.PropertyBlock());

        std::vector<Vec3> hull;
        // Same local frame as the mesh, but with each corner once instead of once per face.
        for (const Vec3& p : cell.Corners())
            hull.push_back(glm::inverse(rotation) * (p - origin));
        fragment.AddComponent<MeshCollider>().SetPoints(std::move(hull));

        auto& body = fragment.AddComponent<Rigidbody>();
        body.SetDebris(true);
        // A cell of 0.2 cubic units weighs 10.
        body.SetMass(cell.Volume() * kFragmentDensity);
        // Given as a velocity change, `_force` is a speed. The upward argument is half the
        // target's height, which puts the push below the centre.
        body.AddExplosionForce(_force, blastCenter, blastRadius, area.extents.y,
                               ForceMode::VelocityChange);
        engine::Destroy(fragment, _fragmentLifetime);
        out.emplace_back(fragment);
    }
}

// The fragments come to rest as kinematic bodies and shrink while they sink.
void Fracture::Fade(Explosion& explosion, double elapsed) {
    // Negative once the lifetime has passed; the clamp on the scale below turns that into 0.
    const float left = explosion.lifetime - static_cast<float>(elapsed);
    if (left > kFadeSeconds)
        return;
    // A lifetime shorter than kFadeSeconds fades over its whole length, so the scale still starts
    // near 1. The lower bound keeps the divisions below from dividing by zero.
    const float fade = std::max(std::min(kFadeSeconds, explosion.lifetime), 1e-4f);
    const bool starting = !explosion.fading;
    explosion.fading = true;
    // With a lifetime of 3 and 2.6 seconds elapsed, 0.4 of the 0.8 seconds are left and the scale
    // is 0.5.
    const float scale = std::clamp(left / fade, 0.0f, 1.0f);
    // This frame's part of the sinking: 0.5 units over 0.8 seconds is 0.625 units per second.
    const float sink = kFadeSink / fade * Time::DeltaTime();
    for (const Ref<GameObject>& ref : explosion.fragments) {
        GameObject* fragment = ref.Get();
        // A fragment may be gone before its explosion is over, so each reference is checked every
        // frame.
        if (!fragment)
            continue;
        Transform& transform = fragment->GetTransform();
        // Needed once, on the first fading frame; after it the fragment's position is set here and
        // not by the simulation.
        if (starting) {
            if (auto* body = fragment->GetComponent<Rigidbody>())
                body->SetKinematic(true);
            if (auto* collider = fragment->GetComponent<Collider>())
                collider->SetEnabled(false);
        }
        transform.SetLocalScale(Vec3(scale));
        transform.SetPosition(transform.Position() - Vec3(0, sink, 0));
    }
}

void Fracture::Update() {
    const double now = Time::Seconds();
    for (Explosion& e : _explosions)
        Fade(e, now - e.startTime);
    // An explosion whose elapsed time equals its lifetime counts as over. The stable partition
    // keeps both groups in starting order, so callbacks run oldest first.
    auto running = [&](const Explosion& e) { return now - e.startTime < e.lifetime; };
    // Taken out before any callback runs: a callback may start another explosion.
    const auto over = std::stable_partition(_explosions.begin(), _explosions.end(), running);
    std::vector<Explosion> finished(std::make_move_iterator(over),
                                    std::make_move_iterator(_explosions.end()));
    _explosions.erase(over, _explosions.end());
    // The elapsed time is the real one and can exceed the lifetime by part of a frame.
    for (auto& e : finished)
        e.onExploded.Raise(static_cast<float>(now - e.startTime), ExplosionState::Finished);
}

}  // namespace engine
