#pragma once
// SphereCollider: a sphere at `center`; the largest axis of the lossy scale scales its radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    Vec3 Center() const { return _center; }
    void SetCenter(const Vec3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;
    void Fields(FieldVisitor& v) override;

private:
    Vec3 _center{0};
    float _radius = 0.5f;
};

}  // namespace engine
