#include "engine/pool/ObjectPool.h"

#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/routine/Tweens.h"

namespace engine {

namespace {

const bool kRegistered =
    SystemRegistry::Add([] { return std::unique_ptr<System>(std::make_unique<ObjectPool>()); });

}  // namespace

ObjectPool& ObjectPool::Current() {
    (void)kRegistered;
    return *Runtime::Current().FindSystem<ObjectPool>();
}

uint64_t ObjectPool::Key(ObjectId id) {
    return (uint64_t{id.index} << 32) | id.generation;
}

GameObject* ObjectPool::TakeFree(uint64_t templ) {
    auto list = _freeLists.find(templ);
    if (list == _freeLists.end())
        return nullptr;
    std::vector<ObjectId>& free = list->second;
    while (!free.empty()) {
        ObjectId id = free.back();
        free.pop_back();
        // Ids of destroyed copies read null: they are forgotten here.
        auto* object = dynamic_cast<GameObject*>(ObjectRegistry::Find(id));
        if (!object) {
            _copies.erase(Key(id));
            continue;
        }
        Copy& copy = _copies[Key(id)];
        copy.free = false;
        ++copy.spawns;
        return object;
    }
    return nullptr;
}

GameObject& ObjectPool::Spawn(const GameObject& templ, Vec3 position, Quat rotation,
                              Transform* parent) {
    ObjectPool& pool = Current();
    const uint64_t templKey = Key(templ.Id());
    if (GameObject* object = pool.TakeFree(templKey)) {
        // Placed while still inactive, so OnEnable sees the new pose.
        Transform& t = object->GetTransform();
        t.SetParent(parent, false);
        t.SetLocalScale(templ.GetTransform().LocalScale());
        t.SetPositionAndRotation(position, rotation);
        object->SetActive(true);
        return *object;
    }
    GameObject& made = Instantiate(templ, position, rotation, parent);
    // Awake and OnEnable have run and may have spawned more; the copy is recorded after them.
    pool._copies[Key(made.Id())] = Copy{templKey, 1, false};
    return made;
}

void ObjectPool::Despawn(GameObject& object, float delaySeconds) {
    ObjectPool& pool = Current();
    auto it = pool._copies.find(Key(object.Id()));
    if (it == pool._copies.end()) {
        Destroy(object, delaySeconds);
        return;
    }
    if (it->second.free)
        return;
    if (delaySeconds <= 0) {
        pool.DespawnNow(object);
        return;
    }
    Tweens::DelayedCall(delaySeconds, [ref = Ref<GameObject>(object), spawns = it->second.spawns] {
        GameObject* live = ref.Get();
        if (!live)
            return;
        ObjectPool& current = Current();
        auto copy = current._copies.find(Key(live->Id()));
        if (copy != current._copies.end() && copy->second.spawns == spawns) {
            current.DespawnNow(*live);
        }
    });
}

void ObjectPool::DespawnNow(GameObject& object) {
    auto it = _copies.find(Key(object.Id()));
    if (it == _copies.end() || it->second.free)
        return;
    it->second.free = true;
    const uint64_t templ = it->second.templ;
    const ObjectId id = object.Id();
    // Marked free first so a Despawn from OnDisable is harmless; listed after, so a Spawn from
    // OnDisable cannot hand out the copy while it is still being put away.
    object.SetActive(false);
    _freeLists[templ].push_back(id);
}

void ObjectPool::SceneUnloading(Scene&) {
    // Every copy lives in the scene going away.
    _copies.clear();
    _freeLists.clear();
}

}  // namespace engine
