#pragma once
// RectTransform: the rectangle of a screen control, placed inside its parent's rectangle. It sits
// beside the object's Transform; of that Transform only the local scale is used (it scales the
// control and its children about the pivot, for pulses and punches), position and rotation are
// not.
//
//   anchors     the corners of the control, as fractions of the parent's rectangle (equal anchors
//               pin a point, different ones stretch)
//   sizeDelta   the size added to the span between the anchors, in canvas units
//   pivot       the control's own reference point, as a fraction of its rectangle
//   anchoredPosition  the pivot's offset from the anchors' reference point, in canvas units
//
// Canvas units are reference pixels: an overlay canvas scales them to the screen (Canvas.h).
// Everything is derived from the parent chain on each read, so it is never stale.
#include <array>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    // What the parent's rectangle and these values make of a control. `scale` is the Transform's
    // local scale (x, y).
    struct Layout {
        Vec2 anchorMin{0.5f};
        Vec2 anchorMax{0.5f};
        Vec2 pivot{0.5f};
        Vec2 anchoredPosition{0};
        Vec2 sizeDelta{100};
    };
    static RectFrame Place(const RectFrame& parent, const Layout& layout, Vec2 scale);

    Vec2 AnchorMin() const { return _layout.anchorMin; }
    void SetAnchorMin(Vec2 anchor) { _layout.anchorMin = anchor; }
    Vec2 AnchorMax() const { return _layout.anchorMax; }
    void SetAnchorMax(Vec2 anchor) { _layout.anchorMax = anchor; }
    Vec2 Pivot() const { return _layout.pivot; }
    void SetPivot(Vec2 pivot) { _layout.pivot = pivot; }
    Vec2 AnchoredPosition() const { return _layout.anchoredPosition; }
    void SetAnchoredPosition(Vec2 position) { _layout.anchoredPosition = position; }
    Vec2 SizeDelta() const { return _layout.sizeDelta; }
    void SetSizeDelta(Vec2 size) { _layout.sizeDelta = size; }
    const Layout& GetLayout() const { return _layout; }

    // The root canvas above (or on) this object; null outside every canvas.
    Canvas* RootCanvas() const;
    // Placement in the root canvas's output space. Outside every canvas the parent is the whole
    // screen at one unit per pixel.
    RectFrame Frame() const;
    // The control's size in its own canvas units (before any scale).
    Vec2 Size() const { return Frame().size; }
    // In screen pixels, origin at the lower left, for an overlay canvas; in the canvas's own plane
    // (canvas units, before its Transform) for a world-space one.
    Rect ScreenRect() const { return Frame().Output(); }
    // The pivot, in the same space as ScreenRect.
    Vec2 ScreenPosition() const { return Frame().offset; }
    // Moves the pivot to `point` (same space) by changing anchoredPosition.
    void SetScreenPosition(Vec2 point);
    // Corners counter-clockwise from the lower left: world points on a world-space canvas, screen
    // pixels with z 0 on an overlay one.
    std::array<Vec3, 4> WorldCorners() const;

    void Fields(FieldVisitor& v) override;

private:
    Layout _layout;

    // The frame this object's layout is placed in: its parent's, or the canvas root's.
    RectFrame ParentFrame(Canvas*& root) const;
};

}  // namespace engine
