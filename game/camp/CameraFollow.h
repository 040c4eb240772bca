#pragma once
// Kestrum::CameraFollow: a camera that follows `target` after every frame's updates, closing the
// fraction smoothSpeed × frame time (at most all) of the way to target + offset; with isLookAt it
// also turns to look at the target. Registered as "Kestrum::CameraFollow".
//
// Content fields: "target" (a transform), "smoothSpeed" (default 10), "offset", "isLookAt".
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Kestrum {

class CameraFollow : public engine::Behaviour {
    ENGINE_NAMESPACED_COMPONENT(Kestrum, CameraFollow)
public:
    engine::Ref<engine::Transform> target;
    float smoothSpeed = 10;
    engine::Vec3 offset{0};
    bool isLookAt = false;

    void Fields(engine::FieldVisitor& v) override {
        v("target", target);
        v("smoothSpeed", smoothSpeed);
        v("offset", offset);
        v("isLookAt", isLookAt);
    }

protected:
    void LateUpdate() override;
};

}  // namespace Kestrum
