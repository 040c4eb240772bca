#pragma once
// Minigun: the player's weapon in a raid, hung on the helicopter. While a finger is on the
// aiming surface the gun turns to the point under the crosshair and its barrels spin up; at full
// speed it fires a pooled bullet every cooldown. Each shot adds heat and takes a round; an empty
// magazine or full heat starts a reload of a fixed real-time length, during which the gun only
// aims. 0.2 s after the last spin-up request the barrels spin down and the gun cools.
//
// Spin, heat and cooldown run on scaled frame time; the reload and the camera shake on real time.
// The gun does not wear in a raid: WearPercent is 0 and OnWearChange always reports 0.
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Game.h"
#include "game/helicopter/CameraShake.h"

class Minigun : public engine::Behaviour {
    ENGINE_COMPONENT(Minigun)
public:
    // Farther than this the aim point is taken on the ray itself.
    static constexpr float kAimDistance = 50;
    // Spin-up requests keep the barrels turning and the heat in for this long.
    static constexpr float kStopDelay = 0.2f;
    // Up to this many degrees of pitch and of yaw away from the muzzle's axis.
    static constexpr float kSpreadDegrees = 0.5f;
    static constexpr int kMagazine = 200;

    // The gun created last, or null.
    static Minigun* Instance() { return _instance.Get(); }

    float CooldownTime() const { return _shootCooldown; }
    float SpinupValue() const { return _spinupValue; }
    float HeatingValue() const { return _heatingValue; }
    int LeftRounds() const { return _leftRounds; }
    bool Reloading() const { return _reloading; }
    float WearPercent() const { return 0; }
    // The repair window calls it after a repair; the gun does not wear in a raid.
    void UpdateWear() {}

    // Rounds left, after every change.
    engine::Event<int> OnAmmoChange;
    // The wear fraction: 0 at the raid's start and at every reload.
    engine::Event<float> OnWearChange;
    // The reload's length in seconds of real time.
    engine::Event<float> OnReloadingStart;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_gunOriginTransform", _gunOriginTransform);
        v("_shootPoint", _shootPoint);
        v("_bulletPrefab", _bulletPrefab);
        v("_sleeves", _sleeves);
        v("_shakeCamera", _shakeCamera);
    }

protected:
    void Awake() override { _instance = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<Minigun> _instance;

    static constexpr float _spinupTime = 0.5f;
    static constexpr float _spindownTime = 1;
    static constexpr float _shootCooldown = 0.05f;
    static constexpr int _shotsPerFullHeating = 200;
    static constexpr float _coolingTime = 3;
    static constexpr float _reloadingTime = 3;

    engine::Ref<engine::Transform> _gunOriginTransform;
    engine::Ref<engine::Transform> _shootPoint;
    engine::Ref<engine::GameObject> _bulletPrefab;
    engine::Ref<engine::ParticleSystem> _sleeves;
    engine::Ref<CameraShake> _shakeCamera;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Game> _game;

    float _spinupValue = 0;
    float _curShootCooldown = 0;
    float _stopTimeDelay = 0;
    float _heatingValue = 0;
    bool _reloading = false;
    int _totalRounds = 0;
    int _leftRounds = 0;

    void Joystick_OnJoystickMove(engine::Vec2 screenPoint);
    void Game_OnStartGame();
    void Aim(engine::Vec2 screenPoint);
    void SpinUp();
    void Shoot();
    void FireBullet();
    void StartReloading();
    void EndReloading();
    void ReportMissing(const char* field);
};
