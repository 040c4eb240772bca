#pragma once
// Engine-private: the triangles of one image or label, in its canvas's output space.
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Text;
class UIImage;

// A plain or sprite quad (sliced when the sprite has a border), or the filled part of it.
void AddImageMesh(UiDrawList& list, const UIImage& image, const RectFrame& frame,
                  const Vec4& color);
// One quad per visible character, lines placed in the rectangle by the label's alignment.
void AddTextMesh(UiDrawList& list, const Text& text, const RectFrame& frame, const Vec4& color);

}  // namespace engine
