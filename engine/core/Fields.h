#pragma once
// Field reflection. Each component lists its scene-editor fields once, in `Fields(visitor)`:
//
//   void Fields(engine::FieldVisitor& v) override {
//       Behaviour::Fields(v);
//       v("_moveSpeed", _moveSpeed);
//       v("hitEffect", hitEffect);
//   }
//
// That one list drives content loading, cloning and reference remapping. Supported field types:
// bool, int (and enums, stored as their integer), float, std::string, Vec2, Vec3, Quat (Euler
// degrees in files), Color, Ref<T>, std::vector of any supported type, and structs that have a
// `void Fields(FieldVisitor&)` member of their own.
#include <concepts>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class FieldVisitor;

// How a reference field finds its target on the object a file names.
struct RefKind {
    const char* typeName;
    // The object of the field's type on `target` (the object itself, or one of its components), or
    // null when it has none.
    Object* (*resolve)(GameObject& target);
};

template <class T>
const RefKind& RefKindOf();

class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t size) = 0;
    virtual void VisitElement(size_t index, FieldVisitor& visitor) = 0;
};

class StructAccess {
public:
    virtual ~StructAccess() = default;
    virtual void VisitFields(FieldVisitor& visitor) = 0;
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(const char* name, bool& value) = 0;
    virtual void Visit(const char* name, int& value) = 0;
    virtual void Visit(const char* name, float& value) = 0;
    virtual void Visit(const char* name, std::string& value) = 0;
    virtual void Visit(const char* name, Vec2& value) = 0;
    virtual void Visit(const char* name, Vec3& value) = 0;
    virtual void Visit(const char* name, Quat& value) = 0;
    virtual void Visit(const char* name, Color& value) = 0;
    virtual void VisitRef(const char* name, RefBase& ref, const RefKind& kind) = 0;
    virtual void VisitList(const char* name, ListAccess& list) = 0;
    virtual void VisitStruct(const char* name, StructAccess& fields) = 0;

    template <class T>
    void operator()(const char* name, T& value);
};

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
class VectorAccess final : public ListAccess {
public:
    explicit VectorAccess(std::vector<T>& v) : _v(v) {}
    size_t Size() const override { return _v.size(); }
    void Resize(size_t size) override { _v.resize(size); }
    void VisitElement(size_t index, FieldVisitor& visitor) override {
        if constexpr (std::is_same_v<T, bool>) {
            bool b = _v[index];
            visitor("", b);
            _v[index] = b;
        } else {
            visitor("", _v[index]);
        }
    }

private:
    std::vector<T>& _v;
};

template <class T>
class StructFields final : public StructAccess {
public:
    explicit StructFields(T& value) : _value(value) {}
    void VisitFields(FieldVisitor& visitor) override { _value.Fields(visitor); }

private:
    T& _value;
};

}  // namespace detail

template <class T>
void FieldVisitor::operator()(const char* name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        int i = static_cast<int>(value);
        Visit(name, i);
        value = static_cast<T>(i);
    } else if constexpr (detail::IsRef<T>::value) {
        VisitRef(name, value, RefKindOf<typename detail::IsRef<T>::Target>());
    } else if constexpr (detail::IsVector<T>::value) {
        detail::VectorAccess<typename T::value_type> access(value);
        VisitList(name, access);
    } else if constexpr (HasFields<T>) {
        detail::StructFields<T> access(value);
        VisitStruct(name, access);
    } else {
        Visit(name, value);
    }
}

}  // namespace engine
