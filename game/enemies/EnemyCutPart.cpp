/*
 * Keeps a body piece hidden until its enemy is cut, then turns it into a loose object with a short
 * life of its own. Awake registers the piece and hides it; Activate frees, blasts and greys it.
 */
#include "game/enemies/EnemyCutPart.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/enemies/DeadColors.h"
#include "game/enemies/EnemyCutting.h"

void EnemyCutPart::Awake() {
    if (EnemyCutting* cutting = GetComponentInParent<EnemyCutting>())
        cutting->AddPart(*this);
    GetGameObject().SetActive(false);
}

void EnemyCutPart::Activate(engine::Vec3) {
    engine::Transform& transform = GetTransform();
    // Detached first, because a piece under a hidden parent would stay hidden despite SetActive.
    transform.SetParent(nullptr);
    GetGameObject().SetActive(true);
    // Comes after SetActive, as physics does not move an inactive object.
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->AddExplosionForce(kBlastForce, transform.Position(), kBlastRadius);
    engine::Destroy(GetGameObject(), engine::Random::Range(kMinLifetime, kMaxLifetime));
    // The piece's meshes may sit on children, beside its pivot.
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>())
        DeadColors::Apply(*renderer);
}
