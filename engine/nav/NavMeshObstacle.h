#pragma once
// An obstacle agents keep out of while it is enabled. A carving obstacle cuts its shape (widened
// by the agent radius) out of the navigation mesh, so paths go around it; it is cut again when
// it has moved or turned by more than the carving threshold. A non-carving one stays in the
// mesh and agents steer around it as they do around each other, which suits things that move.
// The shape is in the object's local space; only the transform's turn about +Y applies to it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

class NavMeshObstacle final : public Component {
    ENGINE_COMPONENT(NavMeshObstacle)
public:
    NavMeshObstacleShape Shape() const { return _shape; }
    void SetShape(NavMeshObstacleShape shape) { _shape = shape; }
    Vec3 Center() const { return _center; }
    void SetCenter(const Vec3& center) { _center = center; }
    // Box: full size along the local axes.
    Vec3 Size() const { return _size; }
    void SetSize(const Vec3& size) { _size = size; }
    // Capsule: an upright cylinder of this radius and height around the center.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height; }
    bool Carving() const { return _carve; }
    void SetCarving(bool carve) { _carve = carve; }
    // World units the obstacle (or a box corner, when turning) moves before it is cut again.
    float CarvingMoveThreshold() const { return _carvingMoveThreshold; }
    void SetCarvingMoveThreshold(float distance) { _carvingMoveThreshold = distance; }

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    NavMeshObstacleShape _shape = NavMeshObstacleShape::Box;
    Vec3 _center{0};
    Vec3 _size{1};
    float _radius = 0.5f;
    float _height = 2;
    bool _carve = false;
    float _carvingMoveThreshold = 0.1f;
};

}  // namespace engine
