/*
 * Polls the minigun's heat every frame and copies it to the image's fill; a missing minigun or
 * image just leaves the bar unchanged.
 */
#include "game/ui/raid/MinigunHeating.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void MinigunHeating::Start() {
    if (!Minigun::Instance())
        engine::Log::Error("Heat bar \"" + GetGameObject().Name() + "\": no Minigun to watch");
}

void MinigunHeating::Update() {
    const Minigun* minigun = Minigun::Instance();
    engine::UIImage* fill = _fillImage.Get();
    if (minigun && fill)
        fill->SetFillAmount(minigun->HeatingValue());
}
