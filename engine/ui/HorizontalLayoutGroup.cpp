/*
 * Measures a row of active children and writes their anchors, sizes and positions. PreferredSize
 * and Apply both take the children from Children and their sizes from ChildSize, so the row that
 * is measured is the row that is placed. PreferredSizeOf goes down into nested rows and only reads
 * them. Enabled groups register in the shared list behind LiveGroups, which the layout pass walks.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

LiveList<HorizontalLayoutGroup>& HorizontalLayoutGroup::LiveGroups() {
    static LiveList<HorizontalLayoutGroup> live;
    return live;
}

std::vector<RectTransform*> HorizontalLayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    const GameObject& object = GetGameObject();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (!child.ActiveSelf())
            continue;
        if (auto* rt = child.GetComponent<RectTransform>())
            children.push_back(rt);
    }
    return children;
}

Vec2 HorizontalLayoutGroup::PreferredSizeOf(const RectTransform& control) {
    const GameObject& object = control.GetGameObject();
    // A label wins over a row on the same object. Disabled components are passed over, so a
    // control with neither enabled reports its current size.
    if (const auto* text = object.GetComponent<Text>(); text && text->Enabled())
        return text->PreferredSize();
    if (const auto* row = object.GetComponent<HorizontalLayoutGroup>(); row && row->Enabled())
        return row->PreferredSize();
    return control.Size();
}

Vec2 HorizontalLayoutGroup::ChildSize(const RectTransform& child) const {
    Vec2 size = child.Size();
    if (_childControlWidth || _childControlHeight) {
        Vec2 preferred = PreferredSizeOf(child);
        if (_childControlWidth)
            size.x = preferred.x;
        if (_childControlHeight)
            size.y = preferred.y;
    }
    return size;
}

Vec2 HorizontalLayoutGroup::PreferredSize() const {
    Vec2 content(0);
    std::vector<RectTransform*> children = Children();
    for (const RectTransform* child : children) {
        Vec2 size = ChildSize(*child);
        content.x += size.x;
        content.y = std::max(content.y, size.y);
    }
    // Gaps lie between children only, and the test for an empty row keeps size() - 1 from wrapping
    // round.
    if (!children.empty())
        content.x += _spacing * static_cast<float>(children.size() - 1);
    return content + Vec2(_padding.left + _padding.right, _padding.top + _padding.bottom);
}

void HorizontalLayoutGroup::Apply() const {
    const auto* own = GetComponent<RectTransform>();
    if (!own)
        return;
    std::vector<RectTransform*> children = Children();
    std::vector<Vec2> sizes;
    float total = 0;
    // Sizes are read before anything is written: the start of the row depends on the total, and a
    // stretched child's size changes once its anchors are collapsed below. Widths 100 and 50 with
    // spacing 10 total 160; in an inner width of 300 with align.x 0.5 the row starts 70 after the
    // left padding.
    for (const RectTransform* child : children) {
        sizes.push_back(ChildSize(*child));
        total += sizes.back().x;
    }
    if (!children.empty())
        total += _spacing * static_cast<float>(children.size() - 1);

    Vec2 area = own->Size();
    Vec2 inner(area.x - _padding.left - _padding.right, area.y - _padding.top - _padding.bottom);
    Vec2 align = AnchorFraction(_childAlignment);
    // x from the group's left edge, y downwards from its top edge.
    float x = _padding.left + (inner.x - total) * align.x;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        Vec2 size = sizes[i];
        // align.y counts upwards while `top` counts downwards, hence 1 - align.y: 1 puts the child
        // at the top padding, 0 against the bottom padding.
        float top = _padding.top + (inner.y - size.y) * (1 - align.y);
        Vec2 pivot = child.Pivot();
        // Equal anchors leave no span between them, so sizeDelta alone becomes the child's size.
        child.SetAnchorMin(Vec2(0, 1));
        child.SetAnchorMax(Vec2(0, 1));
        child.SetSizeDelta(size);
        // Converts the child's top left corner to its pivot, with y negated because local y points
        // up. For x 70, top 10, size 100 by 40 and a centred pivot this gives (120, -30).
        child.SetAnchoredPosition(Vec2(x + size.x * pivot.x, -(top + size.y * (1 - pivot.y))));
        x += size.x + _spacing;
    }
}

void HorizontalLayoutGroup::Fields(FieldVisitor& v) {
    v("_padding", _padding);
    v("_spacing", _spacing);
    v("_childAlignment", _childAlignment);
    v("_childControlWidth", _childControlWidth);
    v("_childControlHeight", _childControlHeight);
}

}  // namespace engine
