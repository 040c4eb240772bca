#pragma once
// BarrierCollider: marks a barrier's solid parts in the scene; nothing looks for it.
#include "engine/core/Component.h"

class BarrierCollider : public engine::Component {
    ENGINE_COMPONENT(BarrierCollider)
};
