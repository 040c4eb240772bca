#include "game/hero/CameraFollow.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/civilians/Collector.h"
#include "game/core/GameBalance.h"
#include "game/hero/Player.h"

void CameraFollow::Start() {
    const Player* player = Player::Instance();
    if (!player) {
        engine::Log::Error("CameraFollow '" + Name() + "' finds no hero to follow; it stays put");
        return;
    }
    engine::Transform& transform = GetTransform();
    _offset = -transform.Forward() * _offsetDistance;
    transform.SetPosition(player->Position() + _offset);
    _placed = true;
}

void CameraFollow::FixedUpdate() {
    const Player* player = Player::Instance();
    if (!_placed || !player)
        return;
    engine::Transform& transform = GetTransform();
    const engine::Vec3 position = transform.Position();
    const float fraction = std::min(_lerp * engine::Time::FixedDeltaTime(), 1.0f);
    transform.SetPosition(position + (Goal(player->Position()) - position) * fraction);
}

engine::Vec3 CameraFollow::Goal(engine::Vec3 hero) const {
    const GameBalance* balance = GameBalance::Instance();
    const std::vector<Collector*> column =
        balance ? balance->AliveCivilians() : std::vector<Collector*>{};
    if (column.empty() || _leadTo <= _leadFrom)
        return hero + _offset;
    engine::Vec3 middle{0};
    for (const Collector* collector : column)
        middle += collector->GetTransform().Position();
    middle /= static_cast<float>(column.size());
    engine::Vec3 toColumn = middle - hero;
    toColumn.y = 0;
    const float far =
        engine::math::Clamp01((glm::length(toColumn) - _leadFrom) / (_leadTo - _leadFrom));
    return hero + toColumn * (kMaxLead * far) + _offset * (1 + _pullBack * far);
}
