#pragma once
// Engine-private: the mipmap levels of a picture, made on the CPU. glGenerateMipmap on a
// renderer that draws on the CPU builds its blit shaders on first use, which costs a tenth of
// a second of the first frame; a 64 x 64 texture's levels take microseconds here.
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// `base` first, then each level half the size of the one before (a side of 1 stays 1) down to
// 1 x 1; each pixel the rounded mean of a 2 x 2 block, the last row or column of an odd side
// counted twice.
std::vector<Image> MipChain(Image base);

}  // namespace engine
