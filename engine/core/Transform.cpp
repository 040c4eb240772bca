/*
 * Stores a pose relative to the parent and works out world values on demand by recursing up the
 * chain, keeping results behind bits in _cached. Setters that take world values convert them to
 * local ones and end in LocalChanged, which raises the versions and clears what is cached down the
 * tree. That clearing stops at a transform with no bits set, so a read that sets a bit here must
 * also leave it set in the parents above.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

void Transform::SetLocalPosition(const Vec3& p) {
    _localPosition = p;
    LocalChanged();
}

void Transform::SetLocalRotation(const Quat& q) {
    _localRotation = glm::normalize(q);
    LocalChanged();
}

void Transform::SetLocalScale(const Vec3& s) {
    _localScale = s;
    LocalChanged();
}

void Transform::LocalChanged() {
    ++_version;
    if (_followed)
        ++gFollowedChangeCount;
    WorldChanged();
}

void Transform::WorldChanged() {
    // Nothing known here means nothing known below either.
    if (_cached == 0)
        return;
    _cached = 0;
    // Grows at most once between reads: after two moves with nothing read in between it is up by
    // 1, because the second call returns early.
    ++_worldVersion;
    const GameObject& self = GetGameObject();
    for (size_t i = 0; i < self.ChildCount(); ++i)
        self.Child(i).GetTransform().WorldChanged();
}

uint32_t Transform::WorldVersion() const {
    // Marks the chain up to the first parent that already has the bit; those above it have it too.
    // Without the marks, a later change higher up would stop before reaching this transform and
    // the version would not grow.
    for (const Transform* t = this; t && !(t->_cached & kWorldVersion); t = t->Parent())
        t->_cached |= kWorldVersion;
    return _worldVersion;
}

Transform* Transform::Parent() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Mat4 Transform::LocalToWorld() const {
    if (_cached & kLocalToWorld)
        return _localToWorld;
    Mat4 local = math::Trs(_localPosition, _localRotation, _localScale);
    Transform* parent = Parent();
    // Asking the parent for its matrix also sets the parent's bit, which keeps the rule that a bit
    // set here is set above.
    _localToWorld = parent ? parent->LocalToWorld() * local : local;
    _cached |= kLocalToWorld;
    return _localToWorld;
}

Mat4 Transform::WorldToLocal() const {
    if (_cached & kWorldToLocal)
        return _worldToLocal;
    // Set only where the forward matrix is known, so a parent's change reaches it.
    _worldToLocal = glm::inverse(LocalToWorld());
    _cached |= kWorldToLocal;
    return _worldToLocal;
}

Vec3 Transform::Position() const {
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vec3& p) {
    Transform* parent = Parent();
    // The local position is expressed in the parent's space, so the world point goes through the
    // parent's inverse matrix, not this transform's own.
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quat Transform::Rotation() const {
    if (_cached & kRotation)
        return _rotation;
    Transform* parent = Parent();
    _rotation = parent ? parent->Rotation() * _localRotation : _localRotation;
    _cached |= kRotation;
    return _rotation;
}

void Transform::SetRotation(const Quat& q) {
    Transform* parent = Parent();
    // World rotation is parent * local, so local is inverse(parent) * world, in that order.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::LossyScale() const {
    if (_cached & kLossyScale)
        return _lossyScale;
    Transform* parent = Parent();
    // Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled parent it
    // only approximates the real world scale.
    _lossyScale = parent ? parent->LossyScale() * _localScale : _localScale;
    _cached |= kLossyScale;
    return _lossyScale;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    // Uses the rotation alone, so scale and position do not affect the result and the length is
    // kept.
    return glm::inverse(Rotation()) * world;
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    Vec3 forward = worldPoint - Position();
    // A target at this position gives no direction to face, so the rotation is left as it was.
    if (math::Magnitude(forward) < math::kEpsilon)
        return;
    SetRotation(math::LookRotation(forward, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == Parent())
        return;
    // The world pose has to be read before AttachTo, since afterwards it would be worked out from
    // the new parent.
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = LossyScale();
    GameObject& self = GetGameObject();
    self.AttachTo(parent ? &parent->GetGameObject() : nullptr);
    // Checks the parent again, so the pose is restored only if the attach really took place.
    if (Parent() != parent || !worldPositionStays)
        return;
    SetPosition(position);
    SetRotation(rotation);
    Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
    // Divides by the size of the parent's scale and puts its sign back afterwards, so the kEpsilon
    // floor also works for mirrored parents. World scale 6 under a parent scale of -2 gives 6 / 2
    // * -1 = -3, and -3 * -2 is 6 again.
    SetLocalScale(scale / glm::max(glm::abs(parentScale), Vec3(math::kEpsilon)) *
                  glm::sign(parentScale));
}

size_t Transform::ChildCount() const {
    return GetGameObject().ChildCount();
}

Transform& Transform::GetChild(size_t index) const {
    return GetGameObject().Child(index).GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = GetGameObject().FindChild(path);
    return found ? &found->GetTransform() : nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (Transform* p = t->Parent())
        t = p;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t == &other)
            return true;
    }
    return false;
}

}  // namespace engine
