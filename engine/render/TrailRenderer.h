#pragma once
// TrailRenderer: a ribbon behind a moving object. While emitting it records the object's world
// position whenever it has moved `_minVertexDistance` from the last recorded point; points older
// than `_time` seconds (scaled time) drop off. Recording runs every frame, headless too; the
// ribbon faces the camera, `_width` wide at the head, narrowing and fading to nothing at the
// tail. Deactivating the object clears the trail, so a pooled object starts afresh.
//
// Content fields: "_emitting" (true), "_time" (seconds, 0.5), "_width" (world units, 0.1),
// "_color" (white), "_minVertexDistance" (world units, 0.1).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"

namespace engine {

class TrailRenderer final : public Component {
    ENGINE_COMPONENT(TrailRenderer)
public:
    struct Point {
        Vec3 position;
        double time;  // scaled seconds when recorded
    };

    void Fields(FieldVisitor& v) override {
        v("_emitting", _emitting);
        v("_time", _time);
        v("_width", _width);
        v("_color", _color);
        v("_minVertexDistance", _minVertexDistance);
    }

    bool Emitting() const { return _emitting; }
    // Off: no new points; the recorded ones still age out.
    void SetEmitting(bool emitting) { _emitting = emitting; }
    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    Color TrailColor() const { return _color; }
    void SetTrailColor(const Color& color) { _color = color; }

    void Clear() { _points.clear(); }
    // Oldest first.
    const std::vector<Point>& Points() const { return _points; }

    // Ages out old points and records the current position; the render system calls it once per
    // frame.
    void Record(double now);

    static const std::vector<TrailRenderer*>& Live() { return LiveTrails().Items(); }

protected:
    void OnEnable() override { LiveTrails().Add(*this); }
    void OnDisable() override;

private:
    friend class LiveList<TrailRenderer>;

    bool _emitting = true;
    float _time = 0.5f;
    float _width = 0.1f;
    Color _color{1, 1, 1, 1};
    float _minVertexDistance = 0.1f;
    std::vector<Point> _points;
    size_t _liveSlot = LiveList<TrailRenderer>::kNone;

    static LiveList<TrailRenderer>& LiveTrails();
};

}  // namespace engine
