/*
 * Start fixes one offset from the hero, and each physics step then eases the camera toward the
 * hero's current position plus that offset. Until Start has placed it, FixedUpdate does nothing.
 */
#include "game/hero/CameraFollow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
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
    // With _lerp 5 and a 0.02 s step this is 0.1; the cap keeps long steps from overshooting.
    const float fraction = std::min(_lerp * engine::Time::FixedDeltaTime(), 1.0f);
    transform.SetPosition(position + (player->Position() + _offset - position) * fraction);
}
