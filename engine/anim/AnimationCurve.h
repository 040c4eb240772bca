#pragma once
// AnimationCurve: a value over time drawn through keys, for scene-file tuning (fall-offs, easing
// shapes). Between two keys the curve is a cubic Hermite segment shaped by the left key's
// outTangent and the right key's inTangent; outside the keys it holds the first or last value.
//
//   engine::AnimationCurve fade = engine::AnimationCurve::EaseInOut(0, 1, 2, 0);
//   float alpha = fade.Evaluate(elapsed);
//
// In scene files: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]}.
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes in value units per time unit, arriving at and leaving the key.
    float inTangent = 0;
    float outTangent = 0;

    void Fields(FieldVisitor& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

struct AnimationCurve {
    std::vector<Keyframe> keys;  // in ascending time order

    void Fields(FieldVisitor& v) { v("keys", keys); }

    // 0 without keys; the key's value with one key.
    float Evaluate(float time) const;

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // `value` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
};

}  // namespace engine
