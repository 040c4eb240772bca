#pragma once
// ObjectPool: reuses copies of a template instead of creating and destroying them.
//
// How to use: Spawn instead of Instantiate, Despawn instead of Destroy.
//
//   GameObject& bolt = ObjectPool::Spawn(*boltTemplate, muzzle.Position(), muzzle.Rotation());
//   ObjectPool::Despawn(bolt, 2.0f);  // back to the pool after 2 s of scaled time
//
// A spawned copy is active at the given pose with the template's scale, so its OnEnable runs on
// every spawn: reset per-use state there, not in Awake. A despawned copy is inactive and waits in
// the active scene, so it dies with the scene (or its parent); a copy destroyed while pooled is
// never handed out again. Each Runtime starts with empty pools.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

class ObjectPool final : public System {
public:
    // A free copy of `templ`, or a new one, under `parent` (null: a root of the active scene) at
    // the world pose. The reference is for this frame; keep a Ref<GameObject> across frames.
    static GameObject& Spawn(const GameObject& templ, Vec3 position, Quat rotation,
                             Transform* parent = nullptr);
    // Deactivates a spawned copy and frees it for reuse, now or after `delaySeconds` of scaled
    // time (a respawn in between cancels the delayed despawn). A despawned copy is left alone;
    // an object that did not come from the pool is destroyed instead.
    static void Despawn(GameObject& object, float delaySeconds = 0);

    void SceneUnloading(Scene&) override;

private:
    struct Copy {
        uint64_t templ;
        unsigned spawns;  // tells a delayed despawn whether the copy was respawned meanwhile
        bool free;
    };

    std::unordered_map<uint64_t, Copy> _copies;                      // by copy id
    std::unordered_map<uint64_t, std::vector<ObjectId>> _freeLists;  // by template id

    static ObjectPool& Current();
    static uint64_t Key(ObjectId id);
    GameObject* TakeFree(uint64_t templ);
    void DespawnNow(GameObject& object);
};

}  // namespace engine
