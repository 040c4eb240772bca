/*
 * Collects the pieces that register themselves and, on Cut, swaps the whole body for them.
 */
#include "game/enemies/EnemyCutting.h"

#include "engine/physics/Collider.h"
#include "game/enemies/EnemyCutPart.h"

void EnemyCutting::AddPart(EnemyCutPart& part) {
    _parts.emplace_back(part);
}

void EnemyCutting::Cut(engine::Vec3 force) {
    if (auto* body = GetComponent<engine::Collider>())
        body->SetEnabled(false);
    // Pieces placed under this container still appear, since Activate detaches them.
    if (engine::GameObject* container = _meshContainer.Get())
        container->SetActive(false);
    for (const engine::Ref<EnemyCutPart>& entry : _parts) {
        // Weak entries: a piece already removed is skipped.
        if (EnemyCutPart* part = entry.Get())
            part->Activate(force);
    }
}
