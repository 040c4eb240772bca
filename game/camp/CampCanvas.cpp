/*
 * Drives the fade tween; without a fade group the callback runs at once, so the step waiting for
 * it still happens.
 */
#include "game/camp/CampCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/UiTweens.h"

void CampCanvas::ActivateFade(std::function<void()> callback) {
    engine::CanvasGroup* fade = _fade.Get();
    if (!fade) {
        if (callback)
            callback();
        return;
    }
    fade->GetGameObject().SetActive(true);
    fade->SetAlpha(0);
    engine::UiTweens::Fade(*fade, 1, kFadeSeconds).OnComplete(std::move(callback));
}
