/*
 * Points at unseen threats by laying marker copies along the border of the safe area. LateUpdate
 * walks the living enemies, keeps those closing on a collector, projects each to the screen and
 * asks MarkerPoint for a border position; no value means the enemy is already in view. The markers
 * form a pool filled from the front, so the first `used` are shown, the rest are hidden, and none
 * belongs to a particular enemy.
 */
#include "game/ui/raid/ThreatMarkers.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/ClassCast.h"
#include "engine/core/Instantiate.h"
#include "engine/render/Camera.h"
#include "game/civilians/Collector.h"
#include "game/core/GameBalance.h"

std::optional<engine::Vec2> ThreatMarkers::MarkerPoint(const engine::Rect& area,
                                                       engine::Vec3 screen, float inset) {
    const engine::Vec2 point{screen.x, screen.y};
    const bool inFront = screen.z > 0;
    if (inFront && area.Contains(point))
        return std::nullopt;
    const engine::Vec2 centre = area.Center();
    engine::Vec2 direction = inFront ? point - centre : centre - point;
    // A point on the centre gives no direction to scale, so a fixed one stands in.
    if (glm::length(direction) < 1e-3f)
        direction = {0, -1};
    // The clamp keeps an inset larger than half the area from turning the rectangle inside out.
    const engine::Vec2 half = glm::max(area.Size() * 0.5f - engine::Vec2(inset), engine::Vec2(0));
    // The largest step along the direction that stays inside the inset rectangle.
    const float sx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : INFINITY;
    const float sy = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : INFINITY;
    // With half {100, 50} and direction {400, 100}, sx is 0.25 and sy 0.5; the smaller puts the
    // marker at {100, 25} from the centre, on the side edge. An axis with almost no movement gets
    // INFINITY and drops out; the direction is long enough that both cannot.
    return centre + direction * std::min(sx, sy);
}

bool ThreatMarkers::ClosingOnCollector(const IThreat& enemy) {
    const engine::Transform* target = enemy.ClosingOn();
    return target && target->GetGameObject().GetComponent<Collector>();
}

engine::RectTransform* ThreatMarkers::Marker(size_t index) {
    // Copies are made only up to the index asked for and are kept for later frames.
    while (_markers.size() <= index) {
        const engine::GameObject* model = _markerTemplate.Get();
        if (!model)
            return nullptr;
        engine::GameObject& copy = engine::Instantiate(*model, &GetTransform());
        _markers.emplace_back(copy.GetComponent<engine::RectTransform>());
    }
    return _markers[index].Get();
}

int ThreatMarkers::Shown() const {
    return static_cast<int>(std::count_if(_markers.begin(), _markers.end(), [](const auto& m) {
        return m.Get() && m.Get()->GetGameObject().ActiveSelf();
    }));
}

void ThreatMarkers::LateUpdate() {
    size_t used = 0;
    const engine::Camera* camera = engine::Camera::Main();
    const GameBalance* balance = GameBalance::Instance();
    const engine::RectTransform* safe = _safeArea.Get();
    if (camera && balance && safe) {
        const engine::Rect area = safe->ScreenRect();
        for (const IThreat* enemy : balance->AliveEnemies<IThreat>()) {
            // The transform is reached through Component, so a threat that is not one is skipped.
            const auto* component = engine::ClassCast<const engine::Component>(enemy);
            if (!component || !ClosingOnCollector(*enemy))
                continue;
            const engine::Vec3 at =
                component->GetTransform().Position() + engine::math::kUp * kAimHeight;
            const auto point = MarkerPoint(area, camera->WorldToScreenPoint(at), _edgeInset);
            if (!point)
                continue;
            engine::RectTransform* marker = Marker(used);
            if (!marker)
                break;
            marker->GetGameObject().SetActive(true);
            marker->SetScreenPosition(*point);
            ++used;
        }
    }
    // Runs even when the camera, balance or safe area is missing; `used` is then 0 and every
    // marker is hidden.
    for (size_t i = used; i < _markers.size(); ++i) {
        if (engine::RectTransform* marker = _markers[i].Get())
            marker->GetGameObject().SetActive(false);
    }
}
