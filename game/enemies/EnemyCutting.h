#pragma once
// EnemyCutting: dismemberment at death. The body's meshes sit under _meshContainer; pre-cut
// pieces (EnemyCutPart) below the enemy register here at their creation and hide. Cut hides the
// body, switches off the body collider and throws every piece off.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class EnemyCutPart;

class EnemyCutting : public engine::Behaviour {
    ENGINE_COMPONENT(EnemyCutting)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_meshContainer", _meshContainer);
        v("_enableCutting", _enableCutting);
    }

    // Dismemberment rather than the ragdoll at death.
    bool EnableCutting() const { return _enableCutting; }
    void AddPart(EnemyCutPart& part);
    size_t PartCount() const { return _parts.size(); }
    // The pieces fly off on their own; `force` does not move them.
    void Cut(engine::Vec3 force);

private:
    engine::Ref<engine::GameObject> _meshContainer;
    bool _enableCutting = false;
    std::vector<engine::Ref<EnemyCutPart>> _parts;
};
