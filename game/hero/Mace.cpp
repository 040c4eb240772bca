#include "game/hero/Mace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/hero/Player.h"

void Mace::Awake() {
    Player* player = GetComponentInParent<Player>();
    if (!player) {
        engine::Log::Error("Mace '" + Name() + "' has no Player above it; it never comes loose");
        return;
    }
    player->OnDie.Subscribe(this, &Mace::Player_OnDie);
}

void Mace::Player_OnDie() {
    _loose = true;
    GetTransform().SetParent(nullptr);
    if (auto* body = GetComponentInChildren<engine::Rigidbody>(true))
        body->SetKinematic(false);
    if (auto* collider = GetComponentInChildren<engine::Collider>(true))
        collider->SetEnabled(true);
}
