#pragma once
// The grey of dead bodies and thrown-off pieces.
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace DeadColors {

inline constexpr engine::Color kColor{0.4f, 0.4f, 0.4f, 0.4f};
inline constexpr engine::Color kOutline{0.2f, 0.2f, 0.2f, 0.2f};

// Replaces any colour override of the renderer with the dead grey.
inline void Apply(engine::Renderer& renderer) {
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", kColor);
    block.SetColor("_OutlineColor", kOutline);
    renderer.SetPropertyBlock(block);
}

}  // namespace DeadColors
