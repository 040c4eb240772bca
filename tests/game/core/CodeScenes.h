#pragma once
// A build of scenes made in code: `count` scenes named "Scene <index>", each filled by an
// optional builder. Tests that load scenes by index or name use it instead of content files.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

class CodeScenes final : public engine::SceneSource {
public:
    using Builder = std::function<void(int buildIndex, engine::Scene& scene)>;

    explicit CodeScenes(int count, Builder builder = {})
        : _count(count), _builder(std::move(builder)) {}

    int Count() const override { return _count; }
    std::string Name(int buildIndex) const override {
        return "Scene " + std::to_string(buildIndex);
    }
    bool Build(int buildIndex, engine::Scene& scene, std::string&) override {
        if (_builder)
            _builder(buildIndex, scene);
        return true;
    }

    // Installs a build of `count` scenes and opens `startIndex` at once.
    static void Use(engine::Runtime& runtime, int count, int startIndex, Builder builder = {}) {
        runtime.SetSceneSource(std::make_unique<CodeScenes>(count, std::move(builder)));
        std::string error;
        EXPECT_TRUE(runtime.LoadSceneNow(startIndex, error)) << error;
    }

    // A new root object of `scene` (not yet live while the scene is being built).
    static engine::GameObject& AddObject(engine::Scene& scene, std::string name) {
        return scene.AddRoot(std::make_unique<engine::GameObject>(std::move(name)));
    }

private:
    int _count;
    Builder _builder;
};
