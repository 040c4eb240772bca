/*
 * Keeps a group's opacity within [0, 1] and hands its three settings to a field visitor by name.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = math::Clamp01(alpha);
}

void CanvasGroup::Fields(FieldVisitor& v) {
    v("_alpha", _alpha);
    v("_interactable", _interactable);
    v("_blocksRaycasts", _blocksRaycasts);
}

}  // namespace engine
