/*
 * Takes one object through its whole life: a component counts its updates, the object is cloned,
 * then destroyed, and the references to it are checked along the way.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"

namespace {
class Probe : public engine::Behaviour {
    ENGINE_COMPONENT(Probe)
public:
    int updates = 0;
    engine::Ref<engine::GameObject> other;
    void Fields(engine::FieldVisitor& v) override { v("other", other); v("updates", updates); }
protected:
    void Update() override { ++updates; }
};
}  // namespace

TEST(Smoke, Runs) {
    engine::Runtime runtime;
    auto& go = engine::GameObject::Create("a");
    auto& p = go.AddComponent<Probe>();
    p.other = go;
    runtime.Step(3);
    EXPECT_EQ(p.updates, 3);
    auto& copy = engine::Instantiate(go);
    // The original refers to itself, so its clone must refer to the clone instead.
    EXPECT_EQ(copy.GetComponent<Probe>()->other.Get(), &copy);
    engine::Ref<engine::GameObject> ref = go;
    engine::Destroy(go);
    runtime.Step(1);
    EXPECT_FALSE(ref);
}
