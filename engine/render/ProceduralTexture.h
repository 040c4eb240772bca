#pragma once
// The textures a material's "_MainTex" can name, made in code (there are no image files):
//
//   "white"    plain white (the default: the material colour alone)
//   "checker"  4 x 4 light and dark squares
//   "stripes"  8 soft light and dark bands across u, for strips that scroll by texture offset
//   "ramp"     dark to white along u up to 0.9, back to dark by 1, for a glow that an offset
//              slides into view (with a u scale of 0 the offset alone picks the shade)
//
// All repeat, so any offset works.
#include <string_view>

#include "engine/render/Image.h"

namespace engine {

class ProceduralTexture {
public:
    static constexpr int kSize = 64;

    static bool IsKnown(std::string_view name);
    // kSize x kSize pixels; "white" for an unknown name.
    static Image Pixels(std::string_view name);
};

}  // namespace engine
