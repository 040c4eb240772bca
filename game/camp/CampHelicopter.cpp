/*
 * Joins three flows: cans arriving in the tank, payments at the upgrade zone, and the take-off.
 * Awake hooks up the first two, whose callbacks raise OnFuelChanged or OnLevelChanged for
 * listeners. The level and the price still due go through KeySave. GoToRaid starts the third flow
 * and leaves SpinRotors running while the screen fades.
 */
#include "game/camp/CampHelicopter.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/routine/Tweens.h"
#include "game/camp/CampCanvas.h"
#include "game/core/KeySave.h"
#include "game/core/LevelLoader.h"
#include "game/core/SaturatingInt.h"

void CampHelicopter::Awake() {
    if (CollectableStorage* tank = _storage.Get())
        tank->OnCountChanged.Subscribe(this, &CampHelicopter::Storage_OnCountChanged);
    // The level has to be read before ArmUpgradeZone, because the price of the next upgrade grows
    // with it.
    _level = KeySave::GetInt(KeySave::helicopterLevel);
    OnLevelChanged.Raise();
    ArmUpgradeZone();
}

int CampHelicopter::FuelCount() const {
    const CollectableStorage* tank = _storage.Get();
    return tank ? tank->Count() : 0;
}

int CampHelicopter::NextUpgradePrice() const {
    const int left = KeySave::GetInt(KeySave::helicopterUpgradeLeftPrice);
    // A saved rest of 0 means no payment is under way, so the full price applies: with the
    // defaults, 100 + 60 × 2 = 220 at level 2.
    if (left != 0)
        return left;
    return SaturatingPrice(_upgradePrice, _upgradeIncreasePrice, _level);
}

void CampHelicopter::ArmUpgradeZone() {
    UnlockZone* zone = _upgradeZone.Get();
    if (!zone)
        return;
    // The zone holds on to these callbacks, so they carry a Ref and check it on each call instead
    // of using a bare this.
    engine::Ref<CampHelicopter> self(this);
    zone->Initialize(
        NextUpgradePrice(),
        [self](int leftPrice) {
            if (CampHelicopter* helicopter = self.Get())
                helicopter->OnUpgradePriceChange(leftPrice);
        },
        [self] {
            if (CampHelicopter* helicopter = self.Get())
                helicopter->OnUpgrade();
        });
}

void CampHelicopter::OnUpgradePriceChange(int leftPrice) {
    KeySave::SetInt(KeySave::helicopterUpgradeLeftPrice, leftPrice);
}

void CampHelicopter::OnUpgrade() {
    _level = SaturatingAdd(_level, 1);
    KeySave::SetInt(KeySave::helicopterLevel, _level);
    OnLevelChanged.Raise();
    // The rest must be cleared before the zone is armed again: NextUpgradePrice returns a nonzero
    // rest in preference to the price of the new level.
    KeySave::SetInt(KeySave::helicopterUpgradeLeftPrice, 0);
    ArmUpgradeZone();
}

// The tank only takes: every change is a can poured in.
void CampHelicopter::Storage_OnCountChanged() {
    engine::Audio::Play(kFuelSound, GetTransform().Position());
    if (engine::Transform* body = _helicopter.Get()) {
        // Restoring full scale and ending the running tween first keeps cans that land within 0.2
        // s of each other from pulsing a body that is still stretched.
        body->SetLocalScale(engine::Vec3(1));
        engine::Tweens::KillAll(*body);
        engine::Tweens::PunchScale(*body, engine::Vec3(kPulse), kPulseSeconds, 10, 1);
    }
    OnFuelChanged.Raise();
}

void CampHelicopter::GoToRaid() {
    // A second press would fade and load the next raid twice.
    if (_takingOff || FuelCount() < _targetFuelCount)
        return;
    _takingOff = true;
    if (engine::GameObject* canvas = _canvas.Get())
        canvas->SetActive(false);
    StartRoutine(SpinRotors());
    if (CampCanvas* campCanvas = CampCanvas::Instance())
        campCanvas->ActivateFade(&LevelLoader::LoadLevel);
    else
        LevelLoader::LoadLevel();
}

engine::Routine CampHelicopter::SpinRotors() {
    float speed = 0;
    engine::Ref<engine::SoundEmitter> sound = GetComponentInChildren<engine::SoundEmitter>();
    if (engine::SoundEmitter* emitter = sound.Get())
        emitter->Play();
    // The loop has no exit of its own; it runs on at full speed until the routine is ended from
    // outside.
    for (;;) {
        const float dt = engine::Time::DeltaTime();
        speed = std::clamp(speed + dt * kRotorAcceleration, 0.0f, kRotorMaxSpeed);
        if (engine::SoundEmitter* emitter = sound.Get()) {
            // Sound follows the rotor speed: after 0.25 s the speed is 250, the share 0.5, so the
            // volume is half and the pitch midway between its start and full values.
            const float share = speed / kRotorMaxSpeed;
            emitter->SetVolume(share);
            emitter->SetPitch(kRotorStartPitch + (kRotorFullPitch - kRotorStartPitch) * share);
        }
        const float step = speed * dt;
        if (engine::Transform* rotor = _rotor1.Get())
            rotor->Rotate({0, step, 0});
        if (engine::Transform* rotor = _rotor2.Get())
            rotor->Rotate({step, 0, 0});
        co_await engine::NextFrame{};
    }
}
