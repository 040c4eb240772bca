#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>
#include <utility>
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
    std::vector<Pointer> pointers = Input::Pointers();
    // A pointer that is gone without a release (input reset, the mouse giving way to fingers)
    // lets go where it was last seen.
    std::unordered_set<int> present;
    for (const Pointer& p : pointers)
        present.insert(p.id);
    std::vector<std::pair<int, Vec2>> gone;
    for (const auto& [id, press] : _presses) {
        if (!present.contains(id))
            gone.emplace_back(id, press.lastPosition);
    }
    for (const auto& [id, position] : gone)
        Release(id, position);
    for (const Pointer& p : pointers)
        Route(p.id, p.position, p.down, p.pressed, p.released);
}

void EventSystem::Route(int pointerId, Vec2 position, bool down, bool pressed, bool released) {
    // A release that came before a new press in the same frame ends the old press first.
    if (released && Held(pointerId))
        Release(pointerId, position);
    if (pressed && !Held(pointerId))
        BeginPress(pointerId, position);
    Press* press = Held(pointerId);
    if (!press)
        return;
    if (!down)
        Release(pointerId, position);  // a tap within one frame
    else if (position != press->lastPosition)
        Drag(*press, position);
}

EventSystem::Press* EventSystem::Held(int pointerId) {
    auto it = _presses.find(pointerId);
    return it == _presses.end() ? nullptr : &it->second;
}

void EventSystem::BeginPress(int pointerId, Vec2 position) {
    GameObject* object = ObjectAt(position);
    Press& press = _presses[pointerId];
    press.pointerId = pointerId;
    press.pressPosition = press.lastPosition = position;
    press.upTarget = HandlerFor<IPointerUpHandler>(object);
    press.clickTarget = HandlerFor<IPointerClickHandler>(object);
    press.dragTarget = HandlerFor<IDragHandler>(object);
    // The handler may start or end other presses; `press` is not touched after this call.
    if (IPointerDownHandler* down = HandlerFor<IPointerDownHandler>(object))
        down->OnPointerDown(PointerEvent{position, position, Vec2(0), pointerId});
}

void EventSystem::Drag(Press& press, Vec2 position) {
    PointerEvent event{position, press.pressPosition, position - press.lastPosition,
                       press.pointerId};
    press.lastPosition = position;
    if (IDragHandler* drag = press.dragTarget.Get())
        drag->OnDrag(event);
}

void EventSystem::Release(int pointerId, Vec2 position) {
    auto it = _presses.find(pointerId);
    if (it == _presses.end())
        return;
    // Taken out before any handler runs, so a handler never sees its own press half-ended.
    Press press = std::move(it->second);
    _presses.erase(it);
    PointerEvent event{position, press.pressPosition, position - press.lastPosition, pointerId};
    if (IPointerUpHandler* up = press.upTarget.Get())
        up->OnPointerUp(event);
    IPointerClickHandler* click = press.clickTarget.Get();
    if (click && HandlerFor<IPointerClickHandler>(ObjectAt(position)) == click)
        click->OnPointerClick(event);
}

}  // namespace engine
