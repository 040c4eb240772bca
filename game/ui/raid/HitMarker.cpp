/*
 * Turns bullet hits into a short flash: the bullet event calls Show, which picks one marker and
 * its time, and Update counts that time down and hides both. The subscription lasts only while the
 * component is enabled.
 */
#include "game/ui/raid/HitMarker.h"

#include "engine/core/Time.h"
#include "game/helicopter/MinigunBullet.h"

void HitMarker::OnEnable() {
    MinigunBullet::OnEnemyHit.Subscribe(this, &HitMarker::Bullet_OnEnemyHit);
    _secondsLeft = 0;
    ShowOnly(nullptr);
}

void HitMarker::OnDisable() {
    MinigunBullet::OnEnemyHit.Unsubscribe(this, &HitMarker::Bullet_OnEnemyHit);
}

void HitMarker::Show(bool killed) {
    // A kill outranks the hits that follow it within its time.
    if (!killed && _kill.Get() && _kill.Get()->ActiveSelf() && _secondsLeft > 0)
        return;
    _secondsLeft = killed ? kKillSeconds : kHitSeconds;
    ShowOnly(killed ? _kill.Get() : _hit.Get());
}

void HitMarker::Update() {
    if (_secondsLeft <= 0)
        return;
    _secondsLeft -= engine::Time::UnscaledDeltaTime();
    if (_secondsLeft <= 0)
        ShowOnly(nullptr);
}

// Null hides both markers, since an assigned one never equals it; an unassigned marker is skipped.
void HitMarker::ShowOnly(engine::GameObject* shown) {
    for (engine::GameObject* marker : {_hit.Get(), _kill.Get()}) {
        if (marker)
            marker->SetActive(marker == shown);
    }
}
