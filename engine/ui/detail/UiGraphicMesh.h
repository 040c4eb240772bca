#pragma once
// Engine-private: the triangles of a canvas and of each image or label on it, in the canvas's
// output space.
#include "engine/render/UiDrawList.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Text;
class UIImage;

// Appends everything the canvas and the controls under it draw, back to front, as they are laid
// out now (run LayoutPass::Apply first for fresh layout groups).
void AddCanvasMesh(UiDrawList& list, Canvas& canvas);

// A plain or sprite quad (sliced when the sprite has a border), or the filled part of it.
void AddImageMesh(UiDrawList& list, const UIImage& image, const RectFrame& frame,
                  const Vec4& color);
// One quad per visible character, lines placed in the rectangle by the label's alignment.
void AddTextMesh(UiDrawList& list, const Text& text, const RectFrame& frame, const Vec4& color);

}  // namespace engine
