#include "game/hero/Mace.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/hero/Player.h"

void Mace::Awake() {
    const int mace = engine::Layers::NameToLayer(kMaceLayer);
    // The chain swings through the hero's own body, and through what lies on the "Default"
    // layer: trigger volumes and the fragments of broken props. A barrier's volume around the
    // swinging chain cost the most contact tests of a hero raid; what the mace strikes (enemies,
    // cars and their parts, barrels) lies on other layers.
    engine::Physics::IgnoreLayerCollision(mace, engine::Layers::NameToLayer(Player::kLayer), true);
    engine::Physics::IgnoreLayerCollision(mace, engine::Layers::NameToLayer(kDefaultLayer), true);
    Player* player = GetComponentInParent<Player>();
    if (!player) {
        engine::Log::Error("Mace '" + Name() + "' has no Player above it; it never comes loose");
        return;
    }
    player->OnDie.Subscribe(this, &Mace::Player_OnDie);
}

void Mace::Player_OnDie() {
    _loose = true;
    GetTransform().SetParent(nullptr);
    // What held the chain to the hero's hand goes too, or the chain would hang from the corpse.
    engine::Transform& root = GetTransform();
    // A joint goes only when its connected body lies outside the mace. Joints between the mace's
    // own parts stay, so the chain falls in one piece; a joint with no connected body is left
    // alone too.
    for (engine::HingeJoint* joint : GetComponentsInChildren<engine::HingeJoint>(true)) {
        const engine::Rigidbody* held = joint->ConnectedBody();
        if (held && !held->GetTransform().IsChildOf(root))
            engine::Destroy(*joint);
    }
    if (auto* body = GetComponentInChildren<engine::Rigidbody>(true))
        body->SetKinematic(false);
    if (auto* collider = GetComponentInChildren<engine::Collider>(true))
        collider->SetEnabled(true);
}
