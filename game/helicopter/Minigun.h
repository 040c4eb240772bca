#pragma once
// Minigun: the player's weapon in a raid, hung on the helicopter. While a finger is on the
// aiming surface the gun turns to the point under the crosshair and its barrels spin up; at full
// speed it fires a pooled bullet every cooldown. Each shot adds heat and takes a round; an empty
// magazine or full heat starts a reload of a fixed real-time length, during which the gun only
// aims. 0.2 s after the last spin-up request the barrels spin down and the gun cools.
//
// Spin, heat and cooldown run on scaled frame time; the reload and the camera shake on real time.
//
// Wear is a rule of the content: with _roundsPerWear at 0 (the default) the gun does not wear in
// a raid, WearPercent is 0 and OnWearChange always reports 0. Above 0, the gun starts from the
// saved "minigunWear" (0 as new to 100 worn out), every _roundsPerWear rounds fired add one
// point, saved at once, and a worn gun heats faster: each shot adds _wornHeating more heat per
// unit of WearPercent (0.5 with full wear: half as much again). The repair window tells the gun
// through UpdateWear.
//
// A SoundEmitter on the gun's object, if any, is its whine: it plays while the barrels turn,
// rising in pitch and volume with the spin. Every shot is heard at the muzzle.
#include "engine/anim/Animator.h"
#include "engine/audio/SoundEmitter.h"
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
    // Wear points of a worn-out gun.
    static constexpr int kMaxWear = 100;
    // The whine's pitch at rest and at full spin.
    static constexpr float kWhineRestPitch = 0.5f;
    static constexpr float kWhineFullPitch = 1.3f;
    static constexpr const char* kShotSound = "Sounds/Minigun Shot";

    // The gun created last, or null.
    static Minigun* Instance() { return _instance.Get(); }

    float CooldownTime() const { return _shootCooldown; }
    float SpinupValue() const { return _spinupValue; }
    float HeatingValue() const { return _heatingValue; }
    int LeftRounds() const { return _leftRounds; }
    bool Reloading() const { return _reloading; }
    // The wear fraction, 0 to 1; always 0 while the gun does not wear.
    float WearPercent() const;
    bool WearsWithUse() const { return _roundsPerWear > 0; }
    // The repair window calls it after a repair: the saved wear is read again and reported.
    void UpdateWear();

    // Rounds left, after every change.
    engine::Event<int> OnAmmoChange;
    // The wear fraction: at the raid's start, at every reload and whenever it rises.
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
        v("_roundsPerWear", _roundsPerWear);
        v("_wornHeating", _wornHeating);
    }

protected:
    void Awake() override { _instance = this; }
    void Start() override;
    void Update() override;
    void LateUpdate() override;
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
    engine::Ref<engine::SoundEmitter> _whine;
    engine::Ref<Game> _game;
    int _roundsPerWear = 0;
    float _wornHeating = 0;

    float _spinupValue = 0;
    float _curShootCooldown = 0;
    float _stopTimeDelay = 0;
    float _heatingValue = 0;
    bool _reloading = false;
    int _totalRounds = 0;
    int _leftRounds = 0;
    int _wear = 0;
    int _roundsSinceWear = 0;

    void Joystick_OnJoystickMove(engine::Vec2 screenPoint);
    void Game_OnStartGame();
    void Aim(engine::Vec2 screenPoint);
    void SpinUp();
    void Shoot();
    void FireBullet();
    void Wear();
    static int SavedWear();
    void UpdateWhine();
    void StartReloading();
    void EndReloading();
    void ReportMissing(const char* field);
};
