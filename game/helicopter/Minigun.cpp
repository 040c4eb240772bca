/*
 * Turns aiming input into fire. Each joystick move aims the gun and, outside a reload, asks for
 * spin; a request that finds full spin and a spent cooldown fires one round, which feeds ammo,
 * heat and wear and may start the reload. Update works the other way: once requests have stopped
 * for a moment, it lets spin and heat fall. Both sides meet in _stopTimeDelay, _spinupValue and
 * _heatingValue, and events carry the results to listeners.
 */
#include "game/helicopter/Minigun.h"

#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/routine/Tweens.h"
#include "game/core/KeySave.h"
#include "game/helicopter/Joystick.h"

namespace {
constexpr const char* kReloadTrigger = "reload";
}  // namespace

void Minigun::Start() {
    if (_roundsPerWear < 0) {
        engine::Log::Error("Minigun \"" + GetGameObject().Name() + "\": _roundsPerWear " +
                           std::to_string(_roundsPerWear) + " is below 0; the gun does not wear");
        _roundsPerWear = 0;
    }
    if (WearsWithUse())
        _wear = SavedWear();
    _totalRounds = _leftRounds = kMagazine;
    OnAmmoChange.Raise(_leftRounds);
    _animator = GetComponentInChildren<engine::Animator>(true);
    _whine = GetComponent<engine::SoundEmitter>();
    Joystick::OnJoystickMove.Subscribe(this, &Minigun::Joystick_OnJoystickMove);
    // The Game found here is kept, so OnDestroy unsubscribes from that same one if it still
    // exists.
    _game = Game::Instance();
    if (Game* game = _game.Get())
        game->OnStartGame.Subscribe(this, &Minigun::Game_OnStartGame);
    // A missing reference is logged but does not stop the gun: Aim then leaves the rotation alone,
    // and FireBullet spawns nothing while rounds, heat and wear still count.
    if (!_gunOriginTransform)
        ReportMissing("_gunOriginTransform");
    if (!_shootPoint)
        ReportMissing("_shootPoint");
    if (!_bulletPrefab)
        ReportMissing("_bulletPrefab");
}

void Minigun::OnDestroy() {
    Joystick::OnJoystickMove.Unsubscribe(this, &Minigun::Joystick_OnJoystickMove);
    if (Game* game = _game.Get())
        game->OnStartGame.Unsubscribe(this, &Minigun::Game_OnStartGame);
}

void Minigun::ReportMissing(const char* field) {
    engine::Log::Error("Minigun \"" + GetGameObject().Name() + "\": " + field + " is not set");
}

void Minigun::Game_OnStartGame() {
    OnWearChange.Raise(WearPercent());
}

float Minigun::WearPercent() const {
    return WearsWithUse() ? static_cast<float>(_wear) / kMaxWear : 0;
}

void Minigun::UpdateWear() {
    if (!WearsWithUse())
        return;
    _wear = SavedWear();
    OnWearChange.Raise(WearPercent());
}

int Minigun::SavedWear() {
    // The clamp keeps WearPercent within 0 to 1 whatever number was saved.
    return std::clamp(KeySave::GetInt(KeySave::minigunWear), 0, kMaxWear);
}

// Saved at once, so the start menu after the raid (won, lost or left) knows it.
void Minigun::Wear() {
    // With _roundsPerWear at 10, nine rounds only count up and the tenth goes on to add a point.
    // The count itself is not saved.
    if (!WearsWithUse() || ++_roundsSinceWear < _roundsPerWear)
        return;
    _roundsSinceWear = 0;
    if (_wear >= kMaxWear)
        return;
    ++_wear;
    KeySave::SetInt(KeySave::minigunWear, _wear);
    OnWearChange.Raise(WearPercent());
}

void Minigun::Joystick_OnJoystickMove(engine::Vec2 screenPoint) {
    Aim(screenPoint);
    if (!_reloading)
        SpinUp();
}

void Minigun::Aim(engine::Vec2 screenPoint) {
    engine::Camera* camera = engine::Camera::Main();
    engine::Transform* origin = _gunOriginTransform.Get();
    if (!camera || !origin)
        return;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    engine::RaycastHit hit;
    const engine::Vec3 aimPoint =
        engine::Physics::Raycast(ray.origin, ray.direction, kAimDistance, hit)
            ? hit.point
            : ray.GetPoint(kAimDistance);
    const engine::Vec3 toAim = aimPoint - origin->Position();
    // A zero vector cannot be normalized, so with the aim point on the origin the last rotation
    // stays.
    if (glm::length(toAim) > 0)
        origin->SetRotation(engine::math::LookRotation(glm::normalize(toAim), engine::math::kUp));
}

void Minigun::SpinUp() {
    _stopTimeDelay = kStopDelay;
    // The cap makes the value exactly 1, which the equality test below relies on; from rest that
    // takes 0.5 s of requests.
    _spinupValue = std::min(_spinupValue + engine::Time::DeltaTime() / _spinupTime, 1.0f);
    if (_spinupValue == 1 && _curShootCooldown <= 0)
        Shoot();
}

void Minigun::Shoot() {
    if (_leftRounds <= 0)
        return;
    --_leftRounds;
    _curShootCooldown = _shootCooldown;
    OnAmmoChange.Raise(_leftRounds);
    // A new gun adds 1 / 200 = 0.005 per shot. With _wornHeating 0.5 and full wear it is 1.5 / 200
    // = 0.0075, so from cold 134 shots reach full heat before the magazine of 200 is empty. Wear()
    // runs later, so a point it adds counts from the next shot.
    const float heat = (1.0f + _wornHeating * WearPercent()) / _shotsPerFullHeating;
    _heatingValue = std::min(_heatingValue + heat, 1.0f);
    Wear();
    FireBullet();
    if (CameraShake* shake = _shakeCamera.Get())
        shake->ShootShake();
    if (engine::ParticleSystem* sleeves = _sleeves.Get())
        sleeves->Emit(1);
    if (_leftRounds == 0 || _heatingValue == 1)
        StartReloading();
}

void Minigun::FireBullet() {
    const engine::Transform* muzzle = _shootPoint.Get();
    const engine::GameObject* bullet = _bulletPrefab.Get();
    // Both spread numbers are drawn even without a muzzle, so a seeded run stays in step.
    const float a = engine::Random::Range(-1.0f, 1.0f);
    const float b = engine::Random::Range(-1.0f, 1.0f);
    if (!muzzle || !bullet)
        return;
    const engine::Quat spread = engine::math::Euler({a * kSpreadDegrees, b * kSpreadDegrees, 0});
    engine::ObjectPool::Spawn(*bullet, muzzle->Position(), muzzle->Rotation() * spread);
    engine::Audio::Play(kShotSound, muzzle->Position());
}

// A reload started by heat drops the rounds still left. Heat is not reset: with no spin-up
// requests it starts to cool after 0.2 s, so at normal time scale about 1 - 2.8 / 3 = 0.07 remains
// when the 3 s are over.
void Minigun::StartReloading() {
    _reloading = true;
    _leftRounds = 0;
    OnAmmoChange.Raise(0);
    if (engine::Animator* animator = _animator.Get())
        animator->SetTrigger(kReloadTrigger);
    OnWearChange.Raise(WearPercent());
    // The call can outlive the gun, so it holds a Ref and checks it first.
    engine::Tweens::DelayedCall(
        _reloadingTime,
        [gun = engine::Ref<Minigun>(this)] {
            if (Minigun* minigun = gun.Get())
                minigun->EndReloading();
        },
        true);
    OnReloadingStart.Raise(_reloadingTime);
}

void Minigun::EndReloading() {
    _leftRounds = _totalRounds;
    OnAmmoChange.Raise(_leftRounds);
    _reloading = false;
}

void Minigun::Update() {
    const float dt = engine::Time::DeltaTime();
    // SpinUp sets the delay anew on every request, so under steady fire neither spin nor heat
    // falls.
    if (_stopTimeDelay > 0) {
        _stopTimeDelay -= dt;
    } else {
        _spinupValue = std::clamp(_spinupValue - dt / _spindownTime, 0.0f, 1.0f);
        _heatingValue = std::clamp(_heatingValue - dt / _coolingTime, 0.0f, 1.0f);
    }
    if (_curShootCooldown > 0)
        _curShootCooldown -= dt;
}

// After the updates: the joystick's spin-up request of this frame is in.
void Minigun::LateUpdate() {
    UpdateWhine();
}

void Minigun::UpdateWhine() {
    engine::SoundEmitter* whine = _whine.Get();
    if (!whine)
        return;
    if (_spinupValue > 0 && !whine->IsPlaying())
        whine->Play();
    else if (_spinupValue == 0 && whine->IsPlaying())
        whine->Stop();
    whine->SetVolume(_spinupValue);
    whine->SetPitch(kWhineRestPitch + (kWhineFullPitch - kWhineRestPitch) * _spinupValue);
}
