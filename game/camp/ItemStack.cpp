/*
 * Turns an item's index into a pose on a grid, storing nothing per item. GetCell splits the index,
 * GetLocalPosition spaces and centres the cell, and GetPosition carries it into the world.
 */
#include "game/camp/ItemStack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

int WholeCells(float value) {
    // 2.5 becomes 3, while 0.4 rounds to 0 and is raised to 1. GetCell therefore never divides by
    // zero, even before Awake has corrected _size.
    return std::max(1, static_cast<int>(std::lround(value)));
}

}  // namespace

void ItemStack::Awake() {
    if (std::lround(_size.x) < 1 || std::lround(_size.y) < 1) {
        engine::Log::Error("ItemStack \"" + GetGameObject().Name() +
                           "\": _size must be at least 1 x 1; using 1 where it is not");
        _size = engine::Vec2(Size());
    }
}

glm::ivec2 ItemStack::Size() const {
    return {WholeCells(_size.x), WholeCells(_size.y)};
}

glm::ivec3 ItemStack::GetCell(int id) const {
    // Cells fill along z first, then columns along x, then layers upward. With a size of 2 x 3, id
    // 11 is in layer 11 / 6 = 1 with 5 left over, so column 1, cell 2.
    const glm::ivec2 size = Size();
    const int perLayer = size.x * size.y;
    const int layer = id / perLayer;
    const int r = id - layer * perLayer;
    const int column = r / size.y;
    const int cell = r - column * size.y;
    return {column, layer, cell};
}

engine::Vec3 ItemStack::Centering() const {
    const engine::Vec2 size(Size());
    // Half the span between the first and last cell: 3 columns spaced 1 apart give 1.5 - 0.5 = 1,
    // placing them at -1, 0 and 1. Height is not centred, so layer 0 lies at the stack's origin.
    return {_space.x * (size.x * 0.5f) - _space.x * 0.5f, 0,
            _space.z * (size.y * 0.5f) - _space.z * 0.5f};
}

engine::Vec3 ItemStack::GetLocalPosition(int id) const {
    const glm::ivec3 cell = GetCell(id);
    const engine::Vec3 centering = Centering();
    return {_space.x * static_cast<float>(cell.x) - centering.x,
            _space.y * static_cast<float>(cell.y),
            _space.z * static_cast<float>(cell.z) - centering.z};
}

void ItemStack::GetLocalPosition(int id, engine::Vec3& position, engine::Quat& rotation) const {
    position = GetLocalPosition(id);
    rotation = engine::math::Euler(_rotation);
}

void ItemStack::GetLocalPosition(int id, engine::Vec3& position,
                                 engine::Vec3& eulerRotation) const {
    position = GetLocalPosition(id);
    eulerRotation = _rotation;
}

void ItemStack::GetPosition(int id, engine::Vec3& position, engine::Quat& rotation) const {
    const engine::Transform& stack = GetTransform();
    const engine::Quat stackRotation = stack.Rotation();
    // The stack's scale is left out, so _space is in world units.
    position = stack.Position() + stackRotation * GetLocalPosition(id);
    rotation = stackRotation * engine::math::Euler(_rotation);
}

void ItemStack::GetPosition(int id, engine::Vec3& position, engine::Vec3& eulerRotation) const {
    engine::Quat rotation;
    GetPosition(id, position, rotation);
    eulerRotation = engine::math::EulerAngles(rotation);
}
