/*
 * Gathers the scene's unlock zones once at the start, then moves the stick group's opacity a step
 * per frame towards the value the zones call for.
 */
#include "game/camp/CampStickFade.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

void CampStickFade::Start() {
    for (UnlockZone* zone : engine::SceneManager::FindObjectsOfType<UnlockZone>(true))
        _zones.emplace_back(zone);
}

bool CampStickFade::AnyZonePaying() const {
    return std::any_of(_zones.begin(), _zones.end(), [](const engine::Ref<UnlockZone>& zone) {
        const UnlockZone* z = zone.Get();
        return z && z->IsPaying() && z->IsPlayerInside();
    });
}

void CampStickFade::Update() {
    engine::CanvasGroup* group = _group.Get();
    if (!group)
        return;
    const float target = AnyZonePaying() ? kPayingAlpha : 1;
    const float step = kFadeRate * engine::Time::UnscaledDeltaTime();
    const float alpha = group->Alpha();
    // At 5 per second, fading from 1 to 0.2 takes 0.16 s; min and max stop the last step exactly
    // on the target.
    group->SetAlpha(alpha < target ? std::min(alpha + step, target)
                                   : std::max(alpha - step, target));
}
