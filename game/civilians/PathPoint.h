#pragma once
// PathPoint: one marker of the civilians' path, on an empty object below the path object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PathPoint : public engine::Component {
    ENGINE_COMPONENT(PathPoint)
public:
    void Fields(engine::FieldVisitor& v) override { v("_randomRadius", _randomRadius); }

    engine::Vec3 Position() const;
    // A collector has reached the point once it is nearer than this (world units).
    float Radius() const { return _randomRadius; }
    void SetRadius(float radius) { _randomRadius = radius; }
    // Lifted a little off the ground, where the path is drawn in the editor.
    engine::Vec3 GizmosPosition() const;

private:
    float _randomRadius = 1;
};
