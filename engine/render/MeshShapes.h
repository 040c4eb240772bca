#pragma once
// The procedural low-poly shapes. Each fills the box of `size` local units centred on the local
// origin: box; sphere (an ellipsoid of those diameters); cylinder and capsule standing along Y
// (diameters x and z, height y; the capsule's caps are half spheres of the smaller diameter);
// cone with its base at the bottom and its tip at the top; plane lying in XZ and facing up
// (size.y is ignored). Faces are flat-shaded.
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

class MeshShapes {
public:
    static std::shared_ptr<const Mesh> Box(const Vec3& size);
    static std::shared_ptr<const Mesh> Sphere(const Vec3& size);
    static std::shared_ptr<const Mesh> Cylinder(const Vec3& size);
    static std::shared_ptr<const Mesh> Capsule(const Vec3& size);
    static std::shared_ptr<const Mesh> Cone(const Vec3& size);
    static std::shared_ptr<const Mesh> Plane(const Vec3& size);

    // By the names content files use: "box", "sphere", "cylinder", "capsule", "cone", "plane".
    // Equal names and sizes give the same mesh while it is in use, so its renderers draw as one
    // batch. Null for an unknown name.
    static std::shared_ptr<const Mesh> Named(std::string_view name, const Vec3& size);
    static bool IsShape(std::string_view name);
};

}  // namespace engine
