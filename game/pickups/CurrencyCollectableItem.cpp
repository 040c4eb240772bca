/*
 * Ties crediting and the return to the pool to the flight's two events.
 */
#include "game/pickups/CurrencyCollectableItem.h"

#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"

void CurrencyCollectableItem::Awake() {
    CollectableItem::Awake();
    OnBackpackPut.Subscribe(this, &CurrencyCollectableItem::BackpackPut);
    OnBackpackPutAnimEnd.Subscribe(this, &CurrencyCollectableItem::BackpackPutAnimEnd);
}

void CurrencyCollectableItem::BackpackPutAnimEnd() {
    // Comes before Despawn, so the next OnEnable finds _inUse false and resets the item.
    ReadyForReuse();
    engine::ObjectPool::Despawn(GetGameObject());
}
