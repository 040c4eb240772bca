#pragma once
// CapsuleCollider: a capsule along a local axis (`direction` 0 X, 1 Y, 2 Z); `height` is the
// whole length, caps included. The scale along the axis scales the height, the larger of the
// other two the radius.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    Vec3 Center() const { return _center; }
    void SetCenter(const Vec3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int axis);

    ColliderShape Shape() const override;
    void Fields(FieldVisitor& v) override;

private:
    Vec3 _center{0};
    float _radius = 0.5f;
    float _height = 2;
    int _direction = 1;
};

}  // namespace engine
