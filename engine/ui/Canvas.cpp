/*
 * Works out how canvas units map to the screen and in which order root canvases are drawn. An
 * overlay's frame comes from the screen size and ScaleFactor, a world-space one's from its
 * RectTransform. Roots hands out a cached, sorted list and rebuilds it only when InvalidateRoots
 * or a new hierarchy version has made it stale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

uint64_t gNextSequence = 0;

struct RootCache {
    std::vector<Canvas*> roots;
    bool valid = false;
    uint64_t hierarchy = 0;  // GameObject::HierarchyVersion() when made
};

RootCache& Cache() {
    static RootCache cache;
    return cache;
}

}  // namespace

void Canvas::InvalidateRoots() {
    Cache().valid = false;
}

void Canvas::OnEnable() {
    Live().Add(*this);
    InvalidateRoots();
}

void Canvas::OnDisable() {
    Live().Remove(*this);
    InvalidateRoots();
}

void Canvas::SetSortOrder(int order) {
    _sortOrder = order;
    InvalidateRoots();
}

LiveList<Canvas>& Canvas::Live() {
    static LiveList<Canvas> live;
    return live;
}

void Canvas::Awake() {
    _sequence = ++gNextSequence;
}

float Canvas::ScaleFactor(Vec2 screen, Vec2 reference, float match) {
    // At least 1 on both sides keeps the division and log2 finite, even for a screen of size 0.
    Vec2 ref = glm::max(reference, Vec2(1));
    Vec2 size = glm::max(screen, Vec2(1));
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1 for 0.5.
    float logWidth = std::log2(size.x / ref.x);
    float logHeight = std::log2(size.y / ref.y);
    float t = std::clamp(match, 0.0f, 1.0f);
    // A 2160 x 1920 screen with a 1080 x 1920 reference has logs 1 and 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::ScaleFactor() const {
    if (_renderMode == RenderMode::WorldSpace)
        return 1;
    Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    return ScaleFactor(screen, _referenceResolution, _matchWidthOrHeight);
}

RectFrame Canvas::ScreenFrame(float scale) {
    Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    RectFrame frame;
    frame.scale = Vec2(scale);
    // Size is in canvas units but offset in pixels: at scale 2, a 2160 x 3840 screen is 1080 x
    // 1920 units with its centre at (1080, 1920).
    frame.size = screen / scale;
    frame.pivot = Vec2(0.5f);
    frame.offset = screen * 0.5f;
    return frame;
}

RectFrame Canvas::RootFrame() const {
    if (_renderMode == RenderMode::ScreenSpaceOverlay)
        return ScreenFrame(ScaleFactor());
    RectFrame frame;
    if (const auto* rt = GetComponent<RectTransform>()) {
        frame.size = rt->SizeDelta();
        frame.pivot = rt->Pivot();
    }
    return frame;
}

const std::vector<Canvas*>& Canvas::Roots() {
    RootCache& cache = Cache();
    // The flag covers changes to canvases; the version covers moves in the hierarchy, which never
    // call InvalidateRoots.
    if (cache.valid && cache.hierarchy == GameObject::HierarchyVersion())
        return cache.roots;
    std::vector<Canvas*>& roots = cache.roots;
    roots.clear();
    for (Canvas* canvas : Live().Items()) {
        const GameObject* parent = canvas->GetGameObject().Parent();
        // The search starts at the parent, as from the canvas's own object it would find the
        // canvas itself.
        if (!parent || !parent->GetComponentInParent<Canvas>())
            roots.push_back(canvas);
    }
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->_sortOrder != b->_sortOrder)
            return a->_sortOrder < b->_sortOrder;
        // std::sort does not keep equal items in order, so the sequence settles ties.
        return a->_sequence < b->_sequence;
    });
    cache.valid = true;
    cache.hierarchy = GameObject::HierarchyVersion();
    return roots;
}

Camera* Canvas::WorldCamera() const {
    return _worldCamera.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
}

void Canvas::Fields(FieldVisitor& v) {
    // A visitor may write `_sortOrder` directly, bypassing SetSortOrder.
    InvalidateRoots();
    v("_renderMode", _renderMode);
    v("_sortOrder", _sortOrder);
    v("_referenceResolution", _referenceResolution);
    v("_matchWidthOrHeight", _matchWidthOrHeight);
}

}  // namespace engine
