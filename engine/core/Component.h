#pragma once
// Component: a piece of behaviour or data on a GameObject. The engine drives the life cycle:
//
//   Awake        once, when the object is first active in a live scene (or at creation if it is)
//   OnEnable     each time the component becomes enabled on an active object
//   Start        once, before its first Update (phase 3 of the frame)
//   FixedUpdate  every physics step; Update every frame; LateUpdate after all frame updates
//   OnDisable    each time it stops being enabled and active
//   OnDestroy    once, when it is destroyed (only if it was awoken)
//   OnTriggerEnter/Exit, OnCollisionEnter  physics contacts, delivered after the step
//
// A component joins a phase's update list only if it overrides that phase, so idle components
// cost nothing per frame. Declare a concrete component with ENGINE_COMPONENT(Type) in its class.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ClassCast.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A small number per concrete component class, handed out on first use, so lookups by type
// index a table instead of running dynamic_cast on every component they visit.
using ComponentTypeId = uint32_t;
ComponentTypeId NewComponentTypeId();

enum Phase : unsigned {
    kPhaseStart = 1u << 0,
    kPhaseFixedUpdate = 1u << 1,
    kPhaseUpdate = 1u << 2,
    kPhaseLateUpdate = 1u << 3,
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const { return *_transform; }
    const std::string& Name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled on an object that is active in a live scene.
    bool IsActiveAndEnabled() const;
    // Grows each time the object goes inactive or the component dies; routines started before
    // then end. Disabling the component alone keeps them.
    unsigned Deactivations() const { return _deactivations; }

    virtual const char* TypeName() const = 0;
    virtual ComponentTypeId TypeId() const = 0;
    virtual std::unique_ptr<Component> CreateSameType() const = 0;
    virtual void Fields(FieldVisitor&) {}

    // Contact hooks, fed by the physics world.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Runtime;

    // Running one of these base versions marks the phase unused and drops the component from its
    // list. They are private so an override cannot call them and drop itself by accident.
    virtual void Start() { _unusedPhases |= kPhaseStart; }
    virtual void FixedUpdate() { _unusedPhases |= kPhaseFixedUpdate; }
    virtual void Update() { _unusedPhases |= kPhaseUpdate; }
    virtual void LateUpdate() { _unusedPhases |= kPhaseLateUpdate; }

    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr;  // the object's, kept here as it is read all the time
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;          // OnEnable ran and OnDisable has not
    unsigned _unusedPhases = 0;  // phases whose base version ran: the component skips them
    unsigned _listedPhases = 0;  // phases whose update list holds the component
    unsigned _deactivations = 0;

    void RefreshLive();
    void RunAwake();
    void RunDestroy();
};

// The component as a T, or null. Whether a concrete class is a T is asked of dynamic_cast once
// per pair of classes and remembered.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        enum : uint8_t { kUnknown, kIs, kIsNot };
        // Never freed: components destroyed while the program exits still ask.
        static std::vector<uint8_t>& known = *new std::vector<uint8_t>;
        const ComponentTypeId id = component->TypeId();
        if (id >= known.size())
            known.resize(id + 1, kUnknown);
        if (known[id] == kUnknown)
            known[id] = dynamic_cast<T*>(component) ? kIs : kIsNot;
        if (known[id] == kIsNot)
            return nullptr;
        if constexpr (requires(Component * c) { static_cast<T*>(c); })
            return static_cast<T*>(component);
        else
            return ClassCast<T>(component);
    }
}

}  // namespace engine

// Declares a concrete component: its type name (as written in content files) and factory.
#define ENGINE_COMPONENT(Type) ENGINE_COMPONENT_NAMED(Type, #Type)
// The same for a component in a namespace, registered under its qualified name
// ("Kestrum::CameraFollow"), so it cannot collide with a class of the same name elsewhere.
#define ENGINE_NAMESPACED_COMPONENT(Namespace, Type) \
    ENGINE_COMPONENT_NAMED(Type, #Namespace "::" #Type)
#define ENGINE_COMPONENT_NAMED(Type, Name)                                                  \
public:                                                                                     \
    static constexpr const char* kTypeName = Name;                                          \
    const char* TypeName() const override {                                                 \
        return kTypeName;                                                                   \
    }                                                                                       \
    engine::ComponentTypeId TypeId() const override {                                       \
        static const engine::ComponentTypeId id = engine::NewComponentTypeId();             \
        return id;                                                                          \
    }                                                                                       \
    std::unique_ptr<engine::Component> CreateSameType() const override {                    \
        return std::make_unique<Type>();                                                    \
    }                                                                                       \
                                                                                            \
private:                                                                                    \
    inline static const bool _registeredComponent = engine::ComponentRegistry::Add(         \
        Name, [] { return std::unique_ptr<engine::Component>(std::make_unique<Type>()); }); \
                                                                                            \
public:
