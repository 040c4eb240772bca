#pragma once
// A TestWorld whose scene is made in code and loaded the way content scenes are, so the
// navigation mesh comes from the scene build. Boxes are NavMeshSource objects; agents are
// created live afterwards.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "tests/support/TestWorld.h"

class NavTestWorld : public TestWorld {
protected:
    using Builder = std::function<void(engine::Scene&)>;

    void LoadScene(Builder build) {
        runtime.SetSceneSource(std::make_unique<CodeScene>(std::move(build)));
        std::string error;
        ASSERT_TRUE(runtime.LoadSceneNow(0, error)) << error;
    }

public:
    // Scene-building helpers, for builders outside the fixture too.
    static engine::GameObject& AddObject(engine::Scene& scene, const std::string& name,
                                         const engine::Vec3& position) {
        auto& object = scene.AddRoot(std::make_unique<engine::GameObject>(name));
        object.GetTransform().SetPosition(position);
        return object;
    }
    // A walkable box: its top face is ground.
    static engine::NavMeshSource& AddBox(engine::Scene& scene, const engine::Vec3& center,
                                         const engine::Vec3& size) {
        auto& source = AddObject(scene, "Box", center).AddComponent<engine::NavMeshSource>();
        source.SetSize(size);
        return source;
    }
    // Ground whose top is y = 0, `side` units square around the origin.
    static void AddGround(engine::Scene& scene, float side) {
        AddBox(scene, {0, -0.5f, 0}, {side, 1, side});
    }

protected:
    engine::NavMeshAgent& SpawnAgent(const engine::Vec3& position) {
        auto& object = engine::GameObject::Create("Agent");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<engine::NavMeshAgent>();
    }
    static engine::Vec3 PositionOf(const engine::NavMeshAgent& agent) {
        return agent.GetTransform().Position();
    }
    static float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }

private:
    class CodeScene final : public engine::SceneSource {
    public:
        explicit CodeScene(Builder build) : _build(std::move(build)) {}
        int Count() const override { return 1; }
        std::string Name(int) const override { return "NavTest"; }
        bool Build(int, engine::Scene& scene, std::string&) override {
            _build(scene);
            return true;
        }

    private:
        Builder _build;
    };
};
