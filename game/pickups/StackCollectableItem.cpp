#include "game/pickups/StackCollectableItem.h"
