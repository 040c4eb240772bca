#pragma once
// ConvexPiece: a convex solid kept as its faces, each a convex polygon wound counter-clockwise
// seen from outside. Fracture cuts one into fragments with planes. All points share one space.
#include <vector>

#include "engine/core/Math.h"

namespace engine::detail {

class ConvexPiece {
public:
    using Polygon = std::vector<Vec3>;

    ConvexPiece() = default;
    // The solid bounded by triangles (three points each, in order); they must enclose a convex
    // volume. Triangles wound clockwise (a mirroring transform) are turned round first.
    static ConvexPiece FromTriangles(const std::vector<Vec3>& corners, bool clockwise);

    // Keeps the part where dot(normal, x) <= offset and closes the cut with a new face.
    void Clip(const Vec3& normal, float offset);

    bool Empty() const { return _faces.empty(); }
    const std::vector<Polygon>& Faces() const { return _faces; }
    float Volume() const;
    // The centre of mass of the solid; the average corner when it has no volume.
    Vec3 Centroid() const;
    // Every distinct corner once.
    std::vector<Vec3> Corners() const;
    // Strictly inside every face.
    bool Contains(const Vec3& point) const;

private:
    std::vector<Polygon> _faces;
};

}  // namespace engine::detail
