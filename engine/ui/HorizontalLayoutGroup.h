#pragma once
// HorizontalLayoutGroup: places the active children (with RectTransforms) of its object in a row,
// left to right in sibling order, inside its rectangle less the padding, `_spacing` canvas units
// apart. The row and each child are placed by `_childAlignment` (a TextAnchor) within that
// space. With `_childControlWidth` / `_childControlHeight` a child is given its preferred size
// on that axis (a label's text size; otherwise its own size). The children's anchors are set to
// the upper left of the group. Applied once a frame by the interface (LayoutPass.h).
//
// Content fields: "_padding" ({"left", "right", "top", "bottom"}), "_spacing", "_childAlignment",
// "_childControlWidth", "_childControlHeight".
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;

    void Fields(FieldVisitor& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

class HorizontalLayoutGroup final : public Component {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
public:
    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& padding) { _padding = padding; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }
    bool ChildControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool control) { _childControlWidth = control; }
    bool ChildControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool control) { _childControlHeight = control; }

    // Padding plus the children's sizes and the spacing between them, in canvas units.
    Vec2 PreferredSize() const;
    // Places the children now.
    void Apply() const;

    // The preferred size of a control as a layout sees it: its label's text, its own row, or
    // its current size.
    static Vec2 PreferredSizeOf(const RectTransform& control);

    static const std::vector<HorizontalLayoutGroup*>& Live() { return LiveGroups().Items(); }

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override { LiveGroups().Add(*this); }
    void OnDisable() override { LiveGroups().Remove(*this); }

private:
    friend class LiveList<HorizontalLayoutGroup>;

    Padding _padding;
    float _spacing = 0;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    bool _childControlWidth = false;
    bool _childControlHeight = false;
    size_t _liveSlot = LiveList<HorizontalLayoutGroup>::kNone;

    static LiveList<HorizontalLayoutGroup>& LiveGroups();
    std::vector<RectTransform*> Children() const;
    Vec2 ChildSize(const RectTransform& child) const;
};

}  // namespace engine
