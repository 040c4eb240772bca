#pragma once
// ThreatMarkers: a marker at the edge of the free play area for every enemy that is closing on a
// collector while it is off screen or under the head-up display, so no strike comes unseen.
//
// The free play area is the screen rectangle of `_safeArea` (a stretched screen control the
// display leaves free). An enemy counts while it walks to or strikes a collector. Its marker sits
// on the free area's border, `_edgeInset` inside it, where the line from the area's centre to
// the enemy crosses it (an enemy behind the camera is mirrored, so the marker still shows its
// side). Markers are copies of `_markerTemplate` (an inactive child), made as needed and hidden
// when not in use.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/core/IThreat.h"

class ThreatMarkers : public engine::Behaviour {
    ENGINE_COMPONENT(ThreatMarkers)
public:
    // Marked at the height of an enemy's chest, not its feet.
    static constexpr float kAimHeight = 1;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_safeArea", _safeArea);
        v("_markerTemplate", _markerTemplate);
        v("_edgeInset", _edgeInset);
    }

    // Where the marker for a point seen at `screen` (pixels, z its distance in front of the
    // camera) goes on `area`, or none when the point is inside the area in front of the camera.
    static std::optional<engine::Vec2> MarkerPoint(const engine::Rect& area, engine::Vec3 screen,
                                                   float inset);
    // Markers shown now.
    int Shown() const;

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::RectTransform> _safeArea;
    engine::Ref<engine::GameObject> _markerTemplate;
    float _edgeInset = 28;
    std::vector<engine::Ref<engine::RectTransform>> _markers;

    static bool ClosingOnCollector(const IThreat& enemy);
    engine::RectTransform* Marker(size_t index);
};
