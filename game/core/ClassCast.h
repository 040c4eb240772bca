#pragma once
// ClassCast: dynamic_cast, worked out once per class (the engine's, for the fight interfaces).
#include "engine/core/ClassCast.h"

using engine::ClassCast;
