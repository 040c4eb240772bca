#pragma once
// Fracture: breaks objects into physical fragments that fly apart, fall and vanish, and tells the
// caller when each explosion is over.
//
//   engine::Fracture::Instance().Explode(gameObject, this, &Barrier::OnExploded);
//   void Barrier::OnExploded(float time, engine::ExplosionState state) {
//       if (state == engine::ExplosionState::Finished) engine::Destroy(GetGameObject());
//   }
//
// Every enabled MeshRenderer on the target and its active children is cut into about
// `_fragmentCount` convex pieces (the mesh is taken as convex). Each piece becomes a root
// object of the active scene with a MeshRenderer, a MeshCollider and a Rigidbody, on the
// renderer's layer and with its look, as debris (they pass through each other and meet no
// trigger); pieces fly apart with `_force` (units per second, at the
// centre of the target, less further out) and fall. The target stays where it is, its renderers
// and solid colliders disabled (triggers stay), until the caller does something with it; asked
// again, it has nothing left to break and just finishes again.
//
// The callback hears ExplosionState::Started before Explode returns (elapsed 0), then
// ExplosionState::Finished once `_fragmentLifetime` seconds of scaled time have passed, with the
// elapsed time; the fragments are destroyed at the end of that frame. Over their last
// kFadeSeconds they stop tumbling, shrink and sink into the ground, so none vanishes at once. A
// callback owned by an object that has been destroyed is not called.
//
// Content fields: "_fragmentCount" (default 8), "_force" (4), "_fragmentLifetime" (3 s).
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class MeshRenderer;
struct Bounds;

enum class ExplosionState { Started, Finished };

class Fracture final : public Behaviour {
    ENGINE_COMPONENT(Fracture)
public:
    static constexpr float kFadeSeconds = 0.8f;
    // World units a fragment sinks over its fade.
    static constexpr float kFadeSink = 0.5f;

    // The scene's fracture: the latest one to wake, else one found in the active scene, else a
    // new one on an object "Fracture" there.
    static Fracture& Instance();

    template <class Owner>
    void Explode(GameObject& target, Owner* owner,
                 void (Owner::*onExploded)(float, ExplosionState)) {
        Event<float, ExplosionState> done;
        done.Subscribe(owner, onExploded);
        Begin(target, std::move(done));
    }
    void Explode(GameObject& target, std::function<void(float, ExplosionState)> onExploded = {});

    int FragmentCount() const { return _fragmentCount; }
    void SetFragmentCount(int count) { _fragmentCount = count; }
    float Force() const { return _force; }
    void SetForce(float force) { _force = force; }
    float FragmentLifetime() const { return _fragmentLifetime; }
    void SetFragmentLifetime(float seconds) { _fragmentLifetime = seconds; }

    void Fields(FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    struct Explosion {
        Event<float, ExplosionState> onExploded;
        double startTime;
        float lifetime;
        std::vector<Ref<GameObject>> fragments;
        bool fading = false;
    };

    int _fragmentCount = 8;
    float _force = 4;
    float _fragmentLifetime = 3;
    std::vector<Explosion> _explosions;

    static inline Ref<Fracture> _instance;

    void Update() override;
    void Begin(GameObject& target, Event<float, ExplosionState> onExploded);
    void Shatter(MeshRenderer& renderer, const Bounds& area, std::vector<Ref<GameObject>>& out);
    static void Fade(Explosion& explosion, double elapsed);
};

}  // namespace engine
