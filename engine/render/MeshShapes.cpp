/*
 * Generates low-poly shapes centred on the origin and shares them by name and size. Most shapes
 * feed corners to a Builder, which turns each triangle outward, and Mesh::Faceted then splits them
 * into flat faces. Sphere and Capsule only describe a profile of rings for Lathe, while Cylinder
 * and Cone build their own sides and close them with Cap. Named is the cached way in; calling a
 * shape function directly makes a new mesh each time.
 */
#include "engine/render/MeshShapes.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace engine {

namespace {

// Low-poly detail: enough to read as round, few enough to read as faceted.
constexpr int kSegments = 12;
constexpr int kSphereRings = 6;   // even: a ring on the equator, so the sphere fills its size
constexpr int kCapsuleRings = 8;  // even: half per cap
constexpr float kTau = 6.28318530718f;
constexpr float kPi = kTau / 2;

// Collects triangles of a convex shape around the origin and turns each one outward.
class Builder {
public:
    uint32_t Add(const Vec3& p, const Vec2& uv) {
        _positions.push_back(p);
        _uvs.push_back(uv);
        return static_cast<uint32_t>(_positions.size() - 1);
    }
    // Corners may come in either order. The sum of the three corners points from the origin
    // towards the triangle's middle, so a normal with a negative dot product against it faces
    // inward, and swapping two corners flips it. This holds only while the origin lies inside a
    // convex shape.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vec3 &pa = _positions[a], &pb = _positions[b], &pc = _positions[c];
        Vec3 cross = glm::cross(pb - pa, pc - pa);
        if (glm::length(cross) <= 0)
            return;  // a pole's collapsed corner
        if (glm::dot(cross, pa + pb + pc) < 0)
            std::swap(b, c);
        _indices.insert(_indices.end(), {a, b, c});
    }
    // Corners must go round the edge in order, since the split runs along the diagonal from a to
    // c. If two neighbouring corners coincide, one half collapses and is dropped, leaving a single
    // triangle.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    std::shared_ptr<const Mesh> Build() const { return Mesh::Faceted(_positions, _indices, _uvs); }

private:
    std::vector<Vec3> _positions;
    std::vector<Vec2> _uvs;
    std::vector<uint32_t> _indices;
};

// sin(pi) is not quite 0: snap the poles so their triangles collapse exactly.
float Snap(float v) {
    // The threshold applies to a unit radius scale, before the shape's size is multiplied in, so
    // tiny shapes keep their rings.
    return std::abs(v) < 1e-6f ? 0.0f : v;
}

// X and z have separate radii, so uneven sizes give an ellipse; `radius.y` is not used.
Vec3 Ring(float angle, const Vec3& radius, float y) {
    return {std::cos(angle) * radius.x, y, std::sin(angle) * radius.z};
}

// A grid of rings from top to bottom; `ring(i)` gives a ring's height and its radius scale.
std::shared_ptr<const Mesh> Lathe(int rings, const Vec3& radius,
                                  const std::function<Vec2(int)>& ring) {
    Builder b;
    std::vector<uint32_t> grid;
    for (int r = 0; r <= rings; ++r) {
        Vec2 yr = ring(r);
        // One more column than there are segments: the last repeats the first one's place but has
        // u = 1 instead of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= kSegments; ++s) {
            float u = static_cast<float>(s) / kSegments;
            grid.push_back(b.Add(Ring(u * kTau, radius * yr.y, yr.x),
                                 {u, 1.0f - static_cast<float>(r) / rings}));
        }
    }
    // Each ring holds 13 vertices for 12 segments, so the vertex below grid[i] is grid[i + 13].
    const int row = kSegments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            int i = r * row + s;
            b.Quad(grid[i], grid[i + 1], grid[i + row + 1], grid[i + row]);
        }
    }
    return b.Build();
}

void Cap(Builder& b, const Vec3& radius, float y) {
    // The texture's middle sits at the centre and its inscribed circle on the rim. The same code
    // serves top and bottom, as Triangle picks the facing from the sign of `y`.
    uint32_t centre = b.Add({0, y, 0}, {0.5f, 0.5f});
    for (int s = 0; s < kSegments; ++s) {
        float a0 = static_cast<float>(s) / kSegments * kTau;
        float a1 = static_cast<float>(s + 1) / kSegments * kTau;
        uint32_t p0 =
            b.Add(Ring(a0, radius, y), {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)});
        uint32_t p1 =
            b.Add(Ring(a1, radius, y), {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)});
        b.Triangle(centre, p0, p1);
    }
}

using Key = std::tuple<std::string, float, float, float>;

// Weak references: the cache finds a mesh that is still in use but does not keep it alive.
std::map<Key, std::weak_ptr<const Mesh>>& Cache() {
    static std::map<Key, std::weak_ptr<const Mesh>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const Mesh> MeshShapes::Box(const Vec3& size) {
    Builder b;
    Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {math::kRight, math::kUp, math::kForward};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {1.0f, -1.0f}) {
            Vec3 n = axes[axis] * side;
            // The other two axes span the face. For axis 0, n is along x, u is up by half the
            // height and v is forward by half the depth. The -1 side reuses the same u and v, so
            // its winding comes out reversed and Triangle corrects it.
            Vec3 u = axes[(axis + 1) % 3] * h[(axis + 1) % 3];
            Vec3 v = axes[(axis + 2) % 3] * h[(axis + 2) % 3];
            Vec3 c = n * h[axis];
            // The Add calls may run in any order; only the indices they return matter.
            b.Quad(b.Add(c - u - v, {0, 0}), b.Add(c + u - v, {1, 0}), b.Add(c + u + v, {1, 1}),
                   b.Add(c - u + v, {0, 1}));
        }
    }
    return b.Build();
}

std::shared_ptr<const Mesh> MeshShapes::Sphere(const Vec3& size) {
    Vec3 radius = size * 0.5f;
    return Lathe(kSphereRings, radius, [&](int r) {
        // Runs from 0 at the top pole to pi at the bottom. Ring 3 of 6 is at pi / 2, height 0 and
        // full radius.
        float theta = static_cast<float>(r) / kSphereRings * kPi;
        return Vec2(std::cos(theta) * radius.y, Snap(std::sin(theta)));
    });
}

std::shared_ptr<const Mesh> MeshShapes::Capsule(const Vec3& size) {
    Vec3 radius = size * 0.5f;
    // The smaller of the two radii sets the cap height, so uneven x and z still fit within the
    // height.
    float capRadius = std::min(radius.x, radius.z);
    // Clamped at 0 when the shape is too short for a straight part; the caps then keep their own
    // height and it comes out taller than `size.y`.
    float straight = std::max(0.0f, radius.y - capRadius);
    constexpr int half = kCapsuleRings / 2;
    // Rings 0..half are the top cap, half+1..rings+1 the bottom; the equator appears twice, once
    // at each end of the straight part.
    return Lathe(kCapsuleRings + 1, radius, [&](int r) {
        bool top = r <= half;
        // Steps back by one below the equator so that its angle is used twice. For size (1, 2, 1),
        // capRadius and straight are both 0.5; rings 4 and 5 both get k = 4, at heights 0.5 and
        // -0.5.
        int k = top ? r : r - 1;
        float theta = static_cast<float>(k) / kCapsuleRings * kPi;
        float y = std::cos(theta) * capRadius + (top ? straight : -straight);
        return Vec2(y, Snap(std::sin(theta)));
    });
}

std::shared_ptr<const Mesh> MeshShapes::Cylinder(const Vec3& size) {
    Vec3 radius = size * 0.5f;
    Builder b;
    for (int s = 0; s < kSegments; ++s) {
        float u0 = static_cast<float>(s) / kSegments, u1 = static_cast<float>(s + 1) / kSegments;
        // The sides have their own rim vertices, apart from those Cap adds, because their texture
        // coordinates differ.
        b.Quad(b.Add(Ring(u0 * kTau, radius, radius.y), {u0, 1}),
               b.Add(Ring(u1 * kTau, radius, radius.y), {u1, 1}),
               b.Add(Ring(u1 * kTau, radius, -radius.y), {u1, 0}),
               b.Add(Ring(u0 * kTau, radius, -radius.y), {u0, 0}));
    }
    Cap(b, radius, radius.y);
    Cap(b, radius, -radius.y);
    return b.Build();
}

std::shared_ptr<const Mesh> MeshShapes::Cone(const Vec3& size) {
    Vec3 radius = size * 0.5f;
    Builder b;
    for (int s = 0; s < kSegments; ++s) {
        float u0 = static_cast<float>(s) / kSegments, u1 = static_cast<float>(s + 1) / kSegments;
        // The tip is added once per segment so that each side can centre its own u there: the
        // first runs from 0 to 1/12 and its tip sits at 1/24.
        b.Triangle(b.Add({0, radius.y, 0}, {(u0 + u1) * 0.5f, 1}),
                   b.Add(Ring(u0 * kTau, radius, -radius.y), {u0, 0}),
                   b.Add(Ring(u1 * kTau, radius, -radius.y), {u1, 0}));
    }
    Cap(b, radius, -radius.y);
    return b.Build();
}

std::shared_ptr<const Mesh> MeshShapes::Plane(const Vec3& size) {
    // Goes round the Builder because a flat sheet through the origin has no outward side to test
    // for. `size.y` is ignored.
    float x = size.x * 0.5f, z = size.z * 0.5f;
    // Wound so that cross(b - a, c - a) points up.
    return Mesh::Faceted({{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}}, {0, 1, 2, 0, 2, 3},
                         {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
}

bool MeshShapes::IsShape(std::string_view name) {
    for (std::string_view known : {"box", "sphere", "cylinder", "capsule", "cone", "plane"}) {
        if (name == known)
            return true;
    }
    return false;
}

std::shared_ptr<const Mesh> MeshShapes::Named(std::string_view name, const Vec3& size) {
    // Checked first, so an unknown name leaves no entry in the cache.
    if (!IsShape(name))
        return nullptr;
    Key key{std::string(name), size.x, size.y, size.z};
    auto& cache = Cache();
    // Indexing adds an empty entry when the key is new; the lock then fails and the shape is built
    // below.
    if (auto found = cache[key].lock())
        return found;
    std::shared_ptr<const Mesh> mesh;
    if (name == "box")
        mesh = Box(size);
    if (name == "sphere")
        mesh = Sphere(size);
    if (name == "cylinder")
        mesh = Cylinder(size);
    if (name == "capsule")
        mesh = Capsule(size);
    if (name == "cone")
        mesh = Cone(size);
    if (name == "plane")
        mesh = Plane(size);
    // Sweeps out entries whose meshes are gone, which keeps the map from growing with every size
    // ever used. It runs only when a mesh is built, and before the new one is stored.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    cache[key] = mesh;
    return mesh;
}

}  // namespace engine
