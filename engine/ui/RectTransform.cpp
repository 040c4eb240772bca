/*
 * Turns anchors, pivot and size into a frame in the root canvas's output space. ParentFrame finds
 * the outermost canvas and applies Place from there down to the object's parent; Frame applies it
 * once more for the object itself. SetScreenPosition runs the same mapping backwards. No result is
 * stored, so each read walks the parent chain again.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The outermost Canvas on `object` or above: nested canvases are drawn as part of it.
Canvas* OutermostCanvas(const GameObject& object, const GameObject** owner) {
    Canvas* found = nullptr;
    for (const GameObject* go = &object; go; go = go->Parent()) {
        // The walk goes on after a hit, so the highest canvas is the last one kept. `owner` is
        // left untouched when there is none.
        if (Canvas* canvas = go->GetComponent<Canvas>()) {
            found = canvas;
            if (owner)
                *owner = go;
        }
    }
    return found;
}

Vec2 LocalScale2(const GameObject& object) {
    Vec3 s = object.GetTransform().LocalScale();
    return {s.x, s.y};
}

}  // namespace

// With a parent 200 wide and a centred pivot, local x runs from -100 to 100. Anchors 0 and 1 with
// sizeDelta -20 give a span of 200 and a size of 180, and a centred pivot lands at 0. The
// control's own scale goes into its frame for its contents and does not move its pivot.
RectFrame RectTransform::Place(const RectFrame& parent, const Layout& layout, Vec2 scale) {
    Rect p = parent.Local();
    Vec2 anchorLow = p.min + p.Size() * layout.anchorMin;
    Vec2 anchorHigh = p.min + p.Size() * layout.anchorMax;
    Vec2 span = anchorHigh - anchorLow;
    Vec2 pivotInParent = anchorLow + span * layout.pivot + layout.anchoredPosition;

    RectFrame frame;
    frame.size = span + layout.sizeDelta;
    frame.pivot = layout.pivot;
    frame.offset = parent.ToOutput(pivotInParent);
    frame.scale = parent.scale * scale;
    return frame;
}

Canvas* RectTransform::RootCanvas() const {
    return OutermostCanvas(GetGameObject(), nullptr);
}

// `root` is an output, null outside a canvas. On the root canvas's own object the walk starts
// above the canvas and never meets it, so callers must test for that case and not use the returned
// frame.
RectFrame RectTransform::ParentFrame(Canvas*& root) const {
    const GameObject* canvasObject = nullptr;
    root = OutermostCanvas(GetGameObject(), &canvasObject);
    // The chain from below the canvas down to this object's parent.
    std::vector<const GameObject*> chain;
    for (const GameObject* go = GetGameObject().Parent(); go && go != canvasObject;
         go = go->Parent())
        chain.push_back(go);

    RectFrame frame = root ? root->RootFrame() : Canvas::ScreenFrame(1);
    if (!canvasObject)
        chain.clear();  // outside a canvas only the screen counts
    // The chain was gathered upwards, but each frame needs its parent's first, so it is applied in
    // reverse.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // An object without a RectTransform passes its parent's rectangle on unchanged.
        if (const auto* rt = (*it)->GetComponent<RectTransform>())
            frame = Place(frame, rt->_layout, LocalScale2(**it));
    }
    return frame;
}

RectFrame RectTransform::Frame() const {
    Canvas* root = nullptr;
    RectFrame parent = ParentFrame(root);
    // The root canvas's rectangle comes from the canvas, so the layout values on its object have
    // no effect here.
    if (root && &root->GetGameObject() == &GetGameObject())
        return root->RootFrame();
    return Place(parent, _layout, LocalScale2(GetGameObject()));
}

void RectTransform::SetScreenPosition(Vec2 point) {
    Canvas* root = nullptr;
    RectFrame parent = ParentFrame(root);
    if (root && &root->GetGameObject() == &GetGameObject())
        return;  // the canvas itself is placed by its canvas
    Vec2 current = Place(parent, _layout, LocalScale2(GetGameObject())).offset;
    Vec2 s = parent.scale;
    if (s.x == 0 || s.y == 0)
        return;  // a collapsed parent has no point to move to
    // The parent's scale turns output units into canvas units: moving 30 pixels under a scale of 2
    // adds 15. The control's own scale plays no part, since Place leaves it out of the offset.
    _layout.anchoredPosition += (point - current) / s;
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    Rect r = ScreenRect();
    std::array<Vec3, 4> corners{Vec3(r.min.x, r.min.y, 0), Vec3(r.max.x, r.min.y, 0),
                                Vec3(r.max.x, r.max.y, 0), Vec3(r.min.x, r.max.y, 0)};
    Canvas* canvas = RootCanvas();
    // ScreenRect is flat in the canvas's plane for a world-space canvas, so the canvas's Transform
    // carries the corners into the world.
    if (canvas && canvas->GetRenderMode() == Canvas::RenderMode::WorldSpace) {
        const Transform& t = canvas->GetTransform();
        for (Vec3& c : corners)
            c = t.TransformPoint(c);
    }
    return corners;
}

void RectTransform::Fields(FieldVisitor& v) {
    v("_anchorMin", _layout.anchorMin);
    v("_anchorMax", _layout.anchorMax);
    v("_pivot", _layout.pivot);
    v("_anchoredPosition", _layout.anchoredPosition);
    v("_sizeDelta", _layout.sizeDelta);
}

}  // namespace engine
