#pragma once
// Transform: the pose of a GameObject, local to its parent, and the hierarchy seen as poses.
// World values are derived from the parent chain and kept until this transform or one above it
// changes (or it gets another parent), so reading them again costs nothing.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
    ENGINE_COMPONENT(Transform)
public:
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& p);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& q);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& s);
    Vec3 LocalEulerAngles() const { return math::EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
    Vec3 LossyScale() const;
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 Forward() const { return Rotation() * math::kForward; }
    Vec3 Right() const { return Rotation() * math::kRight; }
    Vec3 Up() const { return Rotation() * math::kUp; }
    void SetForward(const Vec3& forward) { SetRotation(math::LookRotation(forward)); }

    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const;

    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    // Turns by Euler degrees about the object's own axes.
    void Rotate(const Vec3& degrees) { SetLocalRotation(_localRotation * math::Euler(degrees)); }
    void LookAt(const Vec3& worldPoint, const Vec3& up = math::kUp);

    Transform* Parent() const;
    // Keeps the world pose unless `worldPositionStays` is false. Null makes it a scene root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Transform& GetChild(size_t index) const;
    Transform* Find(std::string_view path) const;
    Transform& Root();
    bool IsChildOf(const Transform& other) const;

    // Grows on every change of this transform's local pose (physics reads it to follow objects
    // that behaviours move by hand).
    uint32_t Version() const { return _version; }
    // Grows when the world pose may have changed since it was last read: this transform or one
    // above it changed or got another parent. Comparing it replaces walking the parents.
    uint32_t WorldVersion() const;
    // Marks the transform as followed by something outside it (physics follows the transforms
    // of colliders and their parents): from now on its changes count in FollowedChangeCount.
    void SetFollowed() const { _followed = true; }
    // Grows on every change of a followed transform's local pose: a cheap "did anything that
    // is followed move" check.
    static uint64_t FollowedChangeCount() { return gFollowedChangeCount; }

private:
    friend class GameObject;
    friend class Scene;

    // What of the world pose is known; a bit set here is set in every parent above too.
    enum Cached : uint8_t {
        kLocalToWorld = 1,
        kWorldToLocal = 2,
        kRotation = 4,
        kLossyScale = 8,
        kWorldVersion = 16,  // WorldVersion was read: the next change must count
    };

    void LocalChanged();
    // Forgets the world pose here and below: the local pose or the parent changed.
    void WorldChanged();

    inline static uint64_t gFollowedChangeCount = 0;

    Vec3 _localPosition{0};
    Quat _localRotation = math::Identity();
    Vec3 _localScale{1};
    uint32_t _version = 0;
    mutable uint32_t _worldVersion = 0;
    mutable bool _followed = false;
    mutable uint8_t _cached = 0;
    mutable Quat _rotation = math::Identity();
    mutable Vec3 _lossyScale{1};
    mutable Mat4 _localToWorld{1};
    mutable Mat4 _worldToLocal{1};
};

}  // namespace engine
