/*
 * Implements the rotation, vector and angle helpers on top of glm. Angles come in and go out as
 * degrees and turn into radians only around the trigonometry. Rotations are built from AngleAxis
 * or from an orthonormal basis, and EulerAngles undoes Euler. Normalized returns zero for very
 * short vectors, which the look and from-to rotations test for before they go on.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::math {

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0)
        d += 360.0f;
    // A tiny negative angle such as -0.00001 lands on 360 after the shift; snapping it to 0 keeps
    // the result below 360.
    if (d >= 360.0f - 1e-4f)
        d = 0;
    return d;
}
}  // namespace

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), Normalized(axis));
}

Quat Euler(const Vec3& degrees) {
    // In a quaternion product the right factor acts first, so this order gives Z, then X, then Y.
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) *
           AngleAxis(degrees.z, kForward);
}

Vec3 EulerAngles(const Quat& q) {
    // Inverse of R = Ry * Rx * Rz, read off the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes by column and then row, so this entry is minus the sine of X. Rounding can push
    // it just past 1, where asin would return NaN.
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Past about 89.2 degrees of X, the entries that separate Y from Z shrink towards zero and
    // their atan2 loses meaning.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole turn into Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Normalized(forward);
    if (Magnitude(f) < kEpsilon)
        return Identity();
    Vec3 right = glm::cross(up, f);
    // `up` is parallel to `f` or zero, so another axis steps in: world up, or world forward when
    // `f` itself is nearly vertical.
    if (Magnitude(right) < kEpsilon) {
        right = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
    }
    right = Normalized(right);
    Vec3 realUp = glm::cross(f, right);
    glm::mat3 basis(right, realUp, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Normalized(from), b = Normalized(to);
    if (Magnitude(a) < kEpsilon || Magnitude(b) < kEpsilon)
        return Identity();
    float d = glm::dot(a, b);
    if (d > 1.0f - kEpsilon)
        return Identity();
    if (d < -1.0f + kEpsilon) {
        // Opposite: turn half a circle about any axis perpendicular to `a`.
        Vec3 axis = glm::cross(std::abs(a.x) < 0.9f ? kRight : kUp, a);
        return glm::angleAxis(glm::pi<float>(), Normalized(axis));
    }
    Vec3 c = glm::cross(a, b);
    // For unit vectors, 1 + cos and the cross product are the half-angle quaternion scaled by a
    // common factor, which normalising removes. At 90 degrees, w and the axis part both become
    // 0.707.
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped; the cap keeps
    // acos in its domain.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < kEpsilon)
        return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. A limit beyond the remaining angle gives
    // 1, so the turn never overshoots.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}
float Magnitude(const Vec3& v) {
    return glm::length(v);
}

Vec3 Normalized(const Vec3& v) {
    float len = glm::length(v);
    return len > kEpsilon ? v / len : Vec3(0);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 delta = target - current;
    float len = glm::length(delta);
    if (len <= maxDelta || len < kEpsilon)
        return target;
    return current + delta / len * maxDelta;
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength && len > kEpsilon ? v / len * maxLength : v;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float InverseLerp(float a, float b, float v) {
    // Also works for a falling range: a = 10, b = 0, v = 2.5 gives 0.75.
    return std::abs(b - a) < kEpsilon ? 0.0f : Clamp01((v - a) / (b - a));
}

float DeltaAngle(float fromDegrees, float toDegrees) {
    // From 350 to 10 the difference is -340, which becomes +20, the short way round.
    float d = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d < -180.0f)
        d += 360.0f;
    return d;
}

Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

}  // namespace engine::math
