#include "engine/ui/EventSystem.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/detail/CanvasWalk.h"
#include "engine/ui/detail/LayoutPass.h"

namespace engine {

namespace {

constexpr float kParallelEpsilon = 1e-6f;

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

// The topmost control of `canvas` catching touches at `point` of the canvas's output space.
Graphic* TopControl(Canvas& canvas, Vec2 point) {
    Graphic* top = nullptr;
    WalkCanvas(canvas, [&](const UiNode& node) {
        if (!node.groups.blocksRaycasts || !node.frame.Output().Contains(point))
            return;
        for (Graphic* g : node.object.GetComponents<Graphic>()) {
            if (g->RaycastTarget() && g->Enabled())
                top = g;
        }
    });
    return top;
}

// Backdrop overlays (sort order below 0) take a touch only where no world-space panel does.
bool IsBackdrop(const Canvas& canvas) {
    return canvas.SortOrder() < 0;
}

Graphic* OverlayControlAt(const std::vector<Canvas*>& roots, Vec2 pixels, bool backdrops) {
    Graphic* top = nullptr;
    for (Canvas* canvas : roots) {
        if (canvas->GetRenderMode() != Canvas::RenderMode::ScreenSpaceOverlay ||
            IsBackdrop(*canvas) != backdrops)
            continue;
        if (Graphic* g = TopControl(*canvas, pixels))
            top = g;
    }
    return top;
}

struct PanelHit {
    Vec2 point{0};       // in the canvas's own units
    float distance = 0;  // along the camera ray, in world units
};

// Where the camera ray through `pixels` meets the plane of a world-space canvas, from its
// front or back; nothing when the ray runs along the plane or the plane is behind the camera.
std::optional<PanelHit> HitPanel(const Canvas& canvas, Vec2 pixels) {
    const Camera* camera = canvas.WorldCamera();
    if (!camera)
        return std::nullopt;
    Ray ray = camera->ScreenPointToRay(pixels);
    Mat4 toLocal = glm::inverse(canvas.GetTransform().LocalToWorld());
    Vec3 origin = Vec3(toLocal * Vec4(ray.origin, 1));
    Vec3 direction = Vec3(toLocal * Vec4(ray.direction, 0));
    if (std::abs(direction.z) < kParallelEpsilon)
        return std::nullopt;
    float distance = -origin.z / direction.z;
    if (distance < 0)
        return std::nullopt;
    Vec3 point = origin + direction * distance;
    return PanelHit{Vec2(point.x, point.y), distance};
}

// The control under the pointer on the nearest world-space panel that has one there.
Graphic* WorldControlAt(const std::vector<Canvas*>& roots, Vec2 pixels) {
    Graphic* top = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (Canvas* canvas : roots) {
        if (canvas->GetRenderMode() != Canvas::RenderMode::WorldSpace)
            continue;
        std::optional<PanelHit> hit = HitPanel(*canvas, pixels);
        if (!hit || hit->distance >= nearest)
            continue;
        if (Graphic* g = TopControl(*canvas, hit->point)) {
            top = g;
            nearest = hit->distance;
        }
    }
    return top;
}

GameObject* ObjectAt(Vec2 pixels) {
    Graphic* graphic = EventSystem::ControlAt(pixels);
    return graphic ? &graphic->GetGameObject() : nullptr;
}

}  // namespace

Graphic* EventSystem::ControlAt(Vec2 pixels) {
    const std::vector<Canvas*>& roots = Canvas::Roots();
    // Overlays lie over the whole 3D frame, world-space panels included; a backdrop (a
    // full-screen stick) lies under the panels, so their buttons stay reachable.
    if (Graphic* top = OverlayControlAt(roots, pixels, false))
        return top;
    if (Graphic* top = WorldControlAt(roots, pixels))
        return top;
    return OverlayControlAt(roots, pixels, true);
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
