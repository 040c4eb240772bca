#pragma once
// Engine-private: visiting the controls of a canvas in drawing order (parents before children,
// siblings in order, so a later visit lies on top), with each one's placement and what the
// canvas groups above it add up to. Inactive objects and everything below them are skipped.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupState.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct UiNode {
    GameObject& object;
    RectFrame frame;
    GroupState groups;
};

namespace detail {

template <class Visit>
void WalkNode(GameObject& object, const RectFrame& parent, GroupState groups, Visit& visit) {
    if (!object.ActiveSelf())
        return;
    RectFrame frame = parent;
    if (const auto* rt = object.GetComponent<RectTransform>()) {
        Vec3 s = object.GetTransform().LocalScale();
        frame = RectTransform::Place(parent, rt->GetLayout(), Vec2(s.x, s.y));
    }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        groups.Apply(*group);
    visit(UiNode{object, frame, groups});
    for (size_t i = 0; i < object.ChildCount(); ++i)
        WalkNode(object.Child(i), frame, groups, visit);
}

}  // namespace detail

template <class Visit>
void WalkCanvas(Canvas& canvas, Visit visit) {
    GameObject& root = canvas.GetGameObject();
    if (!root.ActiveInHierarchy())
        return;
    GroupState groups = GroupState::At(root);
    visit(UiNode{root, canvas.RootFrame(), groups});
    for (size_t i = 0; i < root.ChildCount(); ++i)
        detail::WalkNode(root.Child(i), canvas.RootFrame(), groups, visit);
}

}  // namespace engine
