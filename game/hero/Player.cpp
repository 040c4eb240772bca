/*
 * Keeps the hero's hit points and turns changes to them into events, effects and, at zero, the end
 * of the raid. Enemy hits arrive through EnemyHit and SetDamage; healing comes from kits gathered
 * through the spawn event and polled every frame. Both paths stop once _alive is false, which Die
 * sets before it tells anything else.
 */
#include "game/hero/Player.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Tweens.h"
#include "game/civilians/Health.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/enemies/EnemyMoveZone.h"
#include "game/hero/PlayerRagdoll.h"
#include "game/world/HPBar.h"

void Player::Awake() {
    _instance = this;
    _curHp = _hp;
    if (!_healingEffect)
        engine::Log::Error("Player '" + Name() + "' has no _healingEffect; heals show nothing");
    if (engine::GameObject* effect = _healingEffect.Get())
        effect->SetActive(false);
    LevelElement::Health::OnSpawnHealth.Subscribe(this, &Player::Health_OnSpawnHealth);
    PassDefaultLayer(true);
}

// Lifts the layer rule Awake set, since it belongs to the layers and would outlast the hero.
void Player::OnDestroy() {
    PassDefaultLayer(false);
}

void Player::PassDefaultLayer(bool pass) {
    engine::Physics::IgnoreLayerCollision(engine::Layers::NameToLayer(kLayer),
                                          engine::Layers::NameToLayer(kPassedLayer), pass);
}

void Player::Start() {
    if (GameBalance* balance = GameBalance::Instance())
        balance->AddDamageableEnemy(*this);
}

void Player::SetDamage(float damage) {
    if (!_alive)
        return;
    // The upper bound is the current value, so negative damage cannot heal. With 30 left, 50
    // damage gives -20, clamped to exactly 0, which is why the equality test below is enough.
    _curHp = std::clamp(_curHp - damage, 0.0f, _curHp);
    OnChangeHealth.Raise(_curHp / _hp);
    if (_curHp == 0)
        Die();
}

void Player::AddHealth(float health) {
    if (!_alive)
        return;
    // Capped at _hp: 90 + 25 of 100 gives 100. The event and the effect follow even when nothing
    // was gained.
    _curHp = std::clamp(_curHp + health, 0.0f, _hp);
    OnChangeHealth.Raise(_curHp / _hp);
    ShowHealing();
}

void Player::EnemyHit(Enemy&, float damage, bool) {
    SetDamage(damage);
}

// Each heal restarts the hide, so overlapping heals keep the effect up until 1 s after the last.
void Player::ShowHealing() {
    engine::GameObject* effect = _healingEffect.Get();
    if (!effect)
        return;
    effect->SetActive(true);
    engine::Tweens::Kill(_hideHealing);
    _hideHealing = engine::Tweens::DelayedCall(
        kHealingEffectSeconds,
        [shown = _healingEffect] {
            if (engine::GameObject* go = shown.Get())
                go->SetActive(false);
        },
        true);
}

void Player::Die() {
    // Cleared first, so damage or healing caused by the calls below returns early and Die cannot
    // run twice.
    _alive = false;
    if (auto* ragdoll = GetComponent<PlayerRagdoll>())
        ragdoll->MakePhysical();
    if (HPBar* bar = GetComponentInChildren<HPBar>(true))
        bar->GetGameObject().SetActive(false);
    if (GameBalance* balance = GameBalance::Instance())
        balance->OnDamageableEnemyDie(*this);
    if (Game* game = Game::Instance())
        game->LoseGame(Game::LossReason::hero);
    OnDie.Raise();
}

void Player::OnTriggerEnter(engine::Collider& other) {
    if (auto* zone = other.GetComponent<EnemyMoveZone>())
        zone->Activate();
}

void Player::Update() {
    if (_alive)
        PickUpNearKits();
}

void Player::Health_OnSpawnHealth(LevelElement::Health& kit) {
    _kits.emplace_back(kit);
}

// A kit lies with its collider switched off (collectors are sent for it), so the hero finds the
// ones it stands at by distance.
void Player::PickUpNearKits() {
    // Drops only kits that no longer exist; a taken one stays listed and is passed over by
    // IsLying.
    std::erase_if(_kits, [](const auto& kit) { return !kit; });
    const engine::Vec3 here = Position();
    // Walks a copy, because a kit spawned during the loop would grow _kits and invalidate its
    // iterators.
    for (const engine::Ref<LevelElement::Health>& entry : std::vector(_kits)) {
        LevelElement::Health* kit = entry.Get();
        if (!kit || !kit->IsLying())
            continue;
        engine::Vec3 offset = kit->GetTransform().Position() - here;
        // Height does not count: an offset of (0.3, 2, 0.4) measures 0.5 and is in reach.
        offset.y = 0;
        if (engine::math::Magnitude(offset) > kHealthPickupDistance)
            continue;
        AddHealth(kit->AddPoints());
        kit->Take();
    }
}
