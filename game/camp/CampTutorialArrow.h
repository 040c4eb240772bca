/*
 * Offers a class-wide flag, readable without an instance, that starts out false.
 */
#pragma once
#include "engine/core/Behaviour.h"

class CampTutorialArrow : public engine::Behaviour {
    ENGINE_COMPONENT(CampTutorialArrow)
public:
    static bool LockUnlockZones() { return _lockUnlockZones; }

private:
    static inline bool _lockUnlockZones = false;
};
