/*
 * Awake only hooks the death event; the renderers are looked up when it fires, so meshes attached
 * or switched on since Awake turn grey too.
 */
#include "game/enemies/MeshDiscolorator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/core/IHealthable.h"
#include "game/enemies/DeadColors.h"

void MeshDiscolorator::Awake() {
    IHealthable* healthable = GetComponentInParent<IHealthable>();
    if (!healthable) {
        engine::Log::Error("Not have healthable");
        return;
    }
    healthable->OnDie.Subscribe(this, &MeshDiscolorator::Healthable_OnDie);
}

void MeshDiscolorator::Healthable_OnDie() {
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>())
        DeadColors::Apply(*renderer);
}
