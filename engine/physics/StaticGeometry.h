#pragma once
// Engine-internal: the static solid geometry of a scene as world-space triangles, for building
// the navigation mesh. Static means a collider that is enabled, not a trigger, on an object
// whose active flags are set up to its root, and not part of any enabled Rigidbody or a
// CharacterController. It reads the components directly, so it works before the scene goes
// live (in System::SceneBuilt) as well as after.
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

// Appends to `vertices` and `indices` (three per triangle, indexing `vertices`) the triangles
// of every static collider of `scene` whose object's layer is in `mask`. Each triangle winds
// counter-clockwise seen from outside the shape: cross(b - a, c - a) points outwards, so
// up-facing triangles have a normal with positive y. Spheres and capsules come as hulls of a
// few dozen points.
void CollectStaticGeometry(const Scene& scene, std::vector<Vec3>& vertices,
                           std::vector<int>& indices, LayerMask mask = Layers::kAll);

}  // namespace engine
