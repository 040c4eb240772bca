#pragma once
// Vectors, rotations and the world's axis conventions.
//
// +X right, +Y up, +Z forward. A positive angle about +Y turns +Z towards +X (clockwise seen from
// above). Euler angles are degrees, applied about Z, then X, then Y. Rotations are unit
// quaternions.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace math {

constexpr float kEpsilon = 1e-6f;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

inline Quat Identity() {
    return Quat(1, 0, 0, 0);
}

// Rotation from Euler degrees: about Z first, then X, then Y.
Quat Euler(const Vec3& degrees);
// Euler degrees of a rotation, each in [0, 360).
Vec3 EulerAngles(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose +Z points along `forward` and whose +Y leans towards `up`. A zero forward gives
// the identity; a forward parallel to `up` picks another up.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Shortest rotation turning `from` onto `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);
float Angle(const Quat& a, const Quat& b);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat Slerp(const Quat& a, const Quat& b, float t);

float Distance(const Vec3& a, const Vec3& b);
float Magnitude(const Vec3& v);
Vec3 Normalized(const Vec3& v);  // zero stays zero
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float InverseLerp(float a, float b, float v);
float DeltaAngle(float fromDegrees, float toDegrees);

// Translation * rotation * scale.
Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace math
}  // namespace engine
