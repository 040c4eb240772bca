/*
 * Copies an object tree and places the copy under a parent or in the active scene. CloneTree first
 * builds all objects and components and notes which original became which copy; field values
 * follow only then, so a reference to any part of the source can be turned to its counterpart.
 * Values travel through a flat list that Recorder fills from the source and Player reads back into
 * the copy. The copy stays detached, and so inactive, until Place, which means Awake and OnEnable
 * cannot run before the fields are set.
 */
#include "engine/core/Instantiate.h"

#include <variant>

#include "engine/core/Destroy.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

using Value =
    std::variant<bool, int, float, std::string, Vec2, Vec3, Quat, Color, ObjectId, size_t>;

// Pass one: read every field of the source in list order.
class Recorder final : public FieldVisitor {
public:
    std::vector<Value> values;
    void Visit(const char*, bool& v) override { values.emplace_back(v); }
    void Visit(const char*, int& v) override { values.emplace_back(v); }
    void Visit(const char*, float& v) override { values.emplace_back(v); }
    void Visit(const char*, std::string& v) override { values.emplace_back(v); }
    void Visit(const char*, Vec2& v) override { values.emplace_back(v); }
    void Visit(const char*, Vec3& v) override { values.emplace_back(v); }
    void Visit(const char*, Quat& v) override { values.emplace_back(v); }
    void Visit(const char*, Color& v) override { values.emplace_back(v); }
    void VisitRef(const char*, RefBase& ref, const RefKind&) override {
        values.emplace_back(ref.Id());
    }
    void VisitList(const char*, ListAccess& list) override {
        // The length goes in ahead of the elements: a list of the ints 4 and 7 is recorded as 2,
        // 4, 7. Structs add no entry of their own, just their fields.
        values.emplace_back(list.Size());
        for (size_t i = 0; i < list.Size(); ++i)
            list.VisitElement(i, *this);
    }
    void VisitStruct(const char*, StructAccess& s) override { s.VisitFields(*this); }
};

// Pass two: write them into the copy in the same order, remapping references.
class Player final : public FieldVisitor {
public:
    // Both arguments are held by reference and must outlive the Player.
    Player(const std::vector<Value>& values, const FieldCopier::Map& map)
        : _values(values), _map(map) {}
    void Visit(const char*, bool& v) override { v = Next<bool>(); }
    void Visit(const char*, int& v) override { v = Next<int>(); }
    void Visit(const char*, float& v) override { v = Next<float>(); }
    void Visit(const char*, std::string& v) override { v = Next<std::string>(); }
    void Visit(const char*, Vec2& v) override { v = Next<Vec2>(); }
    void Visit(const char*, Vec3& v) override { v = Next<Vec3>(); }
    void Visit(const char*, Quat& v) override { v = Next<Quat>(); }
    void Visit(const char*, Color& v) override { v = Next<Color>(); }
    void VisitRef(const char*, RefBase& ref, const RefKind&) override {
        ObjectId id = Next<ObjectId>();
        // A reference into the cloned tree is switched to the matching copy. An id missing from
        // the map, such as that of an object outside the tree, is kept, so original and copy share
        // that target.
        for (const auto& [from, to] : _map) {
            if (from == id) {
                id = to->Id();
                break;
            }
        }
        ref.SetId(id);
    }
    void VisitList(const char*, ListAccess& list) override {
        // Resizing first makes the loop below run for exactly the recorded number of elements,
        // whatever the new component's list held by default.
        list.Resize(Next<size_t>());
        for (size_t i = 0; i < list.Size(); ++i)
            list.VisitElement(i, *this);
    }
    void VisitStruct(const char*, StructAccess& s) override { s.VisitFields(*this); }

private:
    const std::vector<Value>& _values;
    const FieldCopier::Map& _map;
    size_t _next = 0;

    // Playback ignores field names, so Fields must visit the same types in the same order on
    // source and copy. std::get throws std::bad_variant_access when the types disagree.
    template <class T>
    const T& Next() {
        return std::get<T>(_values[_next++]);
    }
};

struct Pair {
    const Component* from;
    Component* to;
};

std::unique_ptr<GameObject> CloneTree(const GameObject& source, FieldCopier::Map& map,
                                      std::vector<Pair>& pairs) {
    auto copy = std::make_unique<GameObject>(source.Name());
    copy->SetTag(source.Tag());
    copy->SetLayer(source.Layer());
    // The copy has no parent or scene yet, so this only stores the flag and runs no callbacks.
    copy->SetActive(source.ActiveSelf());
    const Transform& from = source.GetTransform();
    Transform& to = copy->GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    map.emplace_back(source.Id(), copy.get());
    map.emplace_back(from.Id(), &to);
    // Index 0 is the Transform, which the copy's constructor has already made and whose pose was
    // set above.
    for (size_t i = 1; i < source.Components().size(); ++i) {
        const Component& component = *source.Components()[i];
        Component& made = copy->AddComponent(component.CreateSameType());
        made.SetEnabled(component.Enabled());
        // Components are mapped as well as objects, because a Ref may point at either.
        map.emplace_back(component.Id(), &made);
        pairs.push_back({&component, &made});
    }
    for (size_t i = 0; i < source.ChildCount(); ++i) {
        copy->AdoptChild(CloneTree(source.Child(i), map, pairs));
    }
    return copy;
}

std::unique_ptr<GameObject> Copy(const GameObject& original) {
    auto copy = CloneDetached(original);
    // Only the root is renamed: "Crate" becomes "Crate(Clone)" while its children keep their
    // names.
    copy->SetName(original.Name() + "(Clone)");
    return copy;
}

GameObject& Place(std::unique_ptr<GameObject> copy, Transform* parent) {
    // Taken before the move; the object itself stays at the same address when its ownership passes
    // on.
    GameObject& ref = *copy;
    if (parent) {
        parent->GetGameObject().AdoptChild(std::move(copy));
    } else {
        Runtime::Current().ActiveScene().AddRoot(std::move(copy));
    }
    return ref;
}

}  // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject& original) {
    FieldCopier::Map map;
    std::vector<Pair> pairs;
    auto copy = CloneTree(original, map, pairs);
    // Fields needs a mutable component even for reading, hence the const_cast; Recorder leaves the
    // values as they were.
    for (const Pair& p : pairs)
        FieldCopier::Copy(const_cast<Component&>(*p.from), *p.to, map);
    return copy;
}

// Both components must be of the same type. With an empty map every reference keeps its original
// target.
void FieldCopier::Copy(Component& from, Component& to, const Map& map) {
    Recorder recorder;
    from.Fields(recorder);
    Player player(recorder.values, map);
    to.Fields(player);
}

// Keeps the original's local pose, which is then relative to the new parent; the overload below
// takes a world pose instead.
GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return Place(Copy(original), parent);
}

GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    auto copy = Copy(original);
    // Set the pose before the copy goes live, so Awake and OnEnable see it.
    Transform& t = copy->GetTransform();
    Mat4 parentToWorld = parent ? parent->LocalToWorld() : Mat4(1.0f);
    Quat parentRotation = parent ? parent->Rotation() : math::Identity();
    // Converts the world position to the parent's space: with an unrotated, unscaled parent at
    // (10, 0, 0), position (12, 0, 0) becomes local (2, 0, 0). The 1.0f in the fourth component
    // makes the parent's translation count.
    t.SetLocalPosition(Vec3(glm::inverse(parentToWorld) * Vec4(position, 1.0f)));
    // Parent rotation times this local rotation gives back the requested world rotation. Local
    // scale stays as cloned.
    t.SetLocalRotation(glm::inverse(parentRotation) * rotation);
    return Place(std::move(copy), parent);
}

// The Ref overload also ends here, once it has found its target alive.
void Destroy(Object& object, float delaySeconds) {
    Runtime::Current().Destroy(object, delaySeconds);
}

}  // namespace engine
