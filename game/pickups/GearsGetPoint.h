#pragma once
// GearsGetPoint: the anchor on the head-up display's gear counter that loose gears fly to. It
// sits on the counter's icon, a screen control.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GearsGetPoint : public engine::Behaviour {
    ENGINE_COMPONENT(GearsGetPoint)
public:
    // How far along the camera ray through the icon the flight ends, world units.
    static constexpr float kDistanceFromCamera = 2;

    // The anchor created last while it is on an active object, else null.
    static GearsGetPoint* Instance();

    // The world point where flying gears end: 2 units along the main camera's ray through the
    // icon. Without a main camera, the icon's own position.
    engine::Vec3 Position() const;

protected:
    void Awake() override { _instance = this; }

private:
    static inline engine::Ref<GearsGetPoint> _instance;
};
