#include "game/world/BarrierCollider.h"
