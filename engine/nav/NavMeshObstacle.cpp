/*
 * Tells the navigation system when the obstacle is switched on or off; cutting the mesh or
 * blocking agents happens in that system's frame step, from the values set by then.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/detail/NavSystem.h"

namespace engine {

void NavMeshObstacle::Fields(FieldVisitor& v) {
    v("_shape", _shape);
    v("_center", _center);
    v("_size", _size);
    v("_radius", _radius);
    v("_height", _height);
    v("_carve", _carve);
    v("_carvingMoveThreshold", _carvingMoveThreshold);
}

void NavMeshObstacle::OnEnable() {
    if (auto* nav = nav::NavSystem::Find())
        nav->ObstacleEnabled(*this);
}

void NavMeshObstacle::OnDisable() {
    if (auto* nav = nav::NavSystem::Find())
        nav->ObstacleDisabled(*this);
}

}  // namespace engine
