#include "engine/ui/EventSystem.h"

#include "engine/app/Input.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutPass.h"

namespace engine {

namespace {

const bool kRegistered =
    SystemRegistry::Add([] { return std::unique_ptr<System>(std::make_unique<EventSystem>()); });

// The first enabled component implementing I on `object` or its nearest ancestor.
template <class I>
I* HandlerFor(GameObject* object) {
    for (GameObject* go = object; go; go = go->Parent()) {
        for (const auto& c : go->Components()) {
            if (auto* handler = dynamic_cast<I*>(c.get()); handler && c->IsActiveAndEnabled())
                return handler;
        }
    }
    return nullptr;
}

GameObject* ObjectAt(Vec2 pixels) {
    Graphic* graphic = EventSystem::ControlAt(pixels);
    return graphic ? &graphic->GetGameObject() : nullptr;
}

}  // namespace

Graphic* EventSystem::ControlAt(Vec2 pixels) {
    Graphic* top = nullptr;
    for (Canvas* canvas : Canvas::Roots()) {
        if (canvas->GetRenderMode() != Canvas::RenderMode::ScreenSpaceOverlay)
            continue;
        WalkCanvas(*canvas, [&](const UiNode& node) {
            if (!node.groups.blocksRaycasts || !node.frame.Output().Contains(pixels))
                return;
            for (Graphic* g : node.object.GetComponents<Graphic>()) {
                if (g->RaycastTarget() && g->Enabled())
                    top = g;
            }
        });
    }
    return top;
}

bool EventSystem::IsPointerOverControl() {
    return ControlAt(Input::PointerPosition()) != nullptr;
}

void EventSystem::BeginFrame() {
    // Rectangles must be laid out before anything is hit.
    LayoutPass::Apply();
    Vec2 position = Input::PointerPosition();
    // A release that came before a new press in the same frame ends the old press first.
    if (_held && Input::PointerReleasedThisFrame())
        Release(position);
    if (Input::PointerPressedThisFrame() && !_held)
        Press(position);
    if (_held && !Input::PointerDown())
        Release(position);  // a tap within one frame
    else if (_held && position != _lastPosition)
        Drag(position);
}

void EventSystem::Press(Vec2 position) {
    _held = true;
    _pressPosition = _lastPosition = position;
    GameObject* object = ObjectAt(position);
    _upTarget = HandlerFor<IPointerUpHandler>(object);
    _clickTarget = HandlerFor<IPointerClickHandler>(object);
    _dragTarget = HandlerFor<IDragHandler>(object);
    if (IPointerDownHandler* down = HandlerFor<IPointerDownHandler>(object))
        down->OnPointerDown(PointerEvent{position, position, Vec2(0)});
}

void EventSystem::Drag(Vec2 position) {
    PointerEvent event{position, _pressPosition, position - _lastPosition};
    _lastPosition = position;
    if (IDragHandler* drag = _dragTarget.Get())
        drag->OnDrag(event);
}

void EventSystem::Release(Vec2 position) {
    _held = false;
    PointerEvent event{position, _pressPosition, position - _lastPosition};
    _lastPosition = position;
    if (IPointerUpHandler* up = _upTarget.Get())
        up->OnPointerUp(event);
    IPointerClickHandler* click = _clickTarget.Get();
    if (click && HandlerFor<IPointerClickHandler>(ObjectAt(position)) == click)
        click->OnPointerClick(event);
    _upTarget.Reset();
    _clickTarget.Reset();
    _dragTarget.Reset();
}

}  // namespace engine
