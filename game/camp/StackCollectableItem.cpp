#include "game/camp/StackCollectableItem.h"
