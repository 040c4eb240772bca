#pragma once
// BoxCollider: an oriented box, `center` and `size` in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    Vec3 Center() const { return _center; }
    void SetCenter(const Vec3& center);
    Vec3 Size() const { return _size; }
    void SetSize(const Vec3& size);

    ColliderShape Shape() const override;
    void Fields(FieldVisitor& v) override;

private:
    Vec3 _center{0};
    Vec3 _size{1};
};

}  // namespace engine
