#pragma once
// The default look: a soft sky, a warm key light, a cool ambient fill and dark outlines.
#include "engine/core/Math.h"

namespace engine::palette {

inline constexpr Color kSky{0.62f, 0.80f, 0.93f, 1.0f};
inline constexpr Color kKeyLight{1.0f, 0.93f, 0.80f, 1.0f};
inline constexpr Color kAmbient{0.42f, 0.49f, 0.64f, 1.0f};
inline constexpr Color kOutline{0.13f, 0.11f, 0.16f, 1.0f};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace engine::palette
