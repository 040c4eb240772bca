/*
 * Turns the component's local box into world-space triangles by passing its transform, center and
 * size to the geometry.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

void NavMeshSource::AddTo(NavMeshGeometry& geometry) const {
    geometry.AddBox(GetTransform().LocalToWorld(), _center, _size);
}

void NavMeshSource::Fields(FieldVisitor& v) {
    v("_center", _center);
    v("_size", _size);
}

}  // namespace engine
