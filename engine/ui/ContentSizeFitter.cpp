/*
 * Corrects a rectangle's sizeDelta so that it matches its content's preferred size, and owns the
 * list that fitters join and leave as they are enabled and disabled.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

LiveList<ContentSizeFitter>& ContentSizeFitter::LiveFitters() {
    static LiveList<ContentSizeFitter> live;
    return live;
}

void ContentSizeFitter::Apply() const {
    auto* rt = GetComponent<RectTransform>();
    if (!rt)
        return;
    Vec2 preferred = HorizontalLayoutGroup::PreferredSizeOf(*rt);
    // The size is the anchors' span plus sizeDelta: change sizeDelta by what is missing.
    Vec2 current = rt->Size();
    // With a preferred width of 120 and a current one of 100, a sizeDelta.x of -30 becomes -10. An
    // axis left unconstrained keeps its value.
    Vec2 delta = rt->SizeDelta();
    if (_horizontalFit == FitMode::PreferredSize)
        delta.x += preferred.x - current.x;
    if (_verticalFit == FitMode::PreferredSize)
        delta.y += preferred.y - current.y;
    rt->SetSizeDelta(delta);
}

void ContentSizeFitter::Fields(FieldVisitor& v) {
    v("_horizontalFit", _horizontalFit);
    v("_verticalFit", _verticalFit);
}

}  // namespace engine
