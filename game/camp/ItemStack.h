#pragma once
// ItemStack: the layout of a pile or of rows of figures (storages, soldier places, tents). Item
// number id (0 for the first) sits in a grid of _size.x columns of _size.y cells each; a full
// layer continues one _space.y higher. Cells run along the stack's local z, columns along its
// local x, and the grid of one layer is centred on the stack object.
//
// Content fields: "_size" (columns, cells per column; whole numbers of at least 1, default
// [1, 1]), "_space" (between columns, layers, cells; default [1, 1, 1]), "_rotation" (Euler
// degrees given to every item relative to the stack, default [0, 0, 0]).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ItemStack : public engine::Component {
    ENGINE_COMPONENT(ItemStack)
public:
    void Fields(engine::FieldVisitor& v) override {
        v("_size", _size);
        v("_space", _space);
        v("_rotation", _rotation);
    }

    // (column, layer, cell in column).
    glm::ivec3 GetCell(int id) const;
    engine::Vec3 Centering() const;
    engine::Vec3 GetLocalPosition(int id) const;
    void GetLocalPosition(int id, engine::Vec3& position, engine::Quat& rotation) const;
    void GetLocalPosition(int id, engine::Vec3& position, engine::Vec3& eulerRotation) const;
    // World pose of item id: the stack's rotation applies, its scale does not.
    void GetPosition(int id, engine::Vec3& position, engine::Quat& rotation) const;
    // The same with the rotation as Euler angles, each in 0..360.
    void GetPosition(int id, engine::Vec3& position, engine::Vec3& eulerRotation) const;

    // The grid in whole cells; a size below 1 counts as 1.
    glm::ivec2 Size() const;
    void SetSize(glm::ivec2 size) { _size = engine::Vec2(size); }
    void SetSpace(engine::Vec3 space) { _space = space; }
    void SetRotation(engine::Vec3 degrees) { _rotation = degrees; }

protected:
    // A size below 1 would divide by zero: one error line, and the stack uses 1.
    void Awake() override;

private:
    engine::Vec2 _size{1, 1};
    engine::Vec3 _space{1, 1, 1};
    engine::Vec3 _rotation{0};
};
