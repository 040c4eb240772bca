/*
 * Shapes come from static helpers that create an object, place it and add its collider; they stay
 * static until Body gives them a Rigidbody. A test attaches a ContactProbe to either side of a
 * contact, steps the world, and then asks Count how many callbacks matched. Probes keep what they
 * heard for the whole test, so later counts include earlier contacts.
 */
#pragma once
// Physics test fixture: a TestWorld with helpers that build static and moving shapes, and a
// probe component that records every contact callback it hears.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

class ContactProbe : public engine::Component {
    ENGINE_COMPONENT(ContactProbe)
public:
    struct Heard {
        std::string what;   // "enter", "exit" or "collision"
        std::string other;  // the other collider's object
    };
    std::vector<Heard> heard;
    // Holds one entry for each "collision" in heard, in the same order, with the full contact
    // data.
    std::vector<engine::Collision> collisions;

    // An empty other matches any object: after an enter from A and one from B, Count("enter") is 2
    // and Count("enter", "A") is 1.
    int Count(const std::string& what, const std::string& other = "") const {
        int n = 0;
        for (const Heard& h : heard)
            n += h.what == what && (other.empty() || h.other == other);
        return n;
    }

    void OnTriggerEnter(engine::Collider& c) override { heard.push_back({"enter", c.Name()}); }
    void OnTriggerExit(engine::Collider& c) override { heard.push_back({"exit", c.Name()}); }
    void OnCollisionEnter(const engine::Collision& c) override {
        heard.push_back({"collision", c.collider->Name()});
        collisions.push_back(c);
    }
};

class PhysicsTest : public TestWorld {
protected:
    // Position is the centre and size the full edge lengths, so size 2 at the origin reaches from
    // -1 to 1 on each axis.
    static engine::GameObject& Box(const std::string& name, const engine::Vec3& position,
                                   const engine::Vec3& size, int layer = engine::Layers::kDefault) {
        auto& go = engine::GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(position);
        go.AddComponent<engine::BoxCollider>().SetSize(size);
        return go;
    }
    static engine::GameObject& Ball(const std::string& name, const engine::Vec3& position,
                                    float radius, int layer = engine::Layers::kDefault) {
        auto& go = engine::GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(position);
        go.AddComponent<engine::SphereCollider>().SetRadius(radius);
        return go;
    }
    static engine::GameObject& Trigger(const std::string& name, const engine::Vec3& position,
                                       const engine::Vec3& size) {
        auto& go = Box(name, position, size);
        go.GetComponent<engine::BoxCollider>()->SetTrigger(true);
        return go;
    }
    // Returning the body lets a caller go on to switch gravity off before the first step.
    static engine::Rigidbody& Body(engine::GameObject& go, bool kinematic = false) {
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetKinematic(kinematic);
        return body;
    }
    // A floor whose top face is y = 0.
    static engine::GameObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
};
