#pragma once
// A TestWorld for camp behaviours: scene text loaded the way the game loads scenes (with the
// game's own templates under content/), plus the pieces most camp tests share: flat ground with
// a navigation mesh, the floating stick on its backdrop canvas, the walking character, and a
// finger on the stick.
#include <memory>
#include <string>
#include <utility>

#include "engine/content/ContentSceneSource.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/ui/Text.h"
#include "game/core/Currency.h"
#include "game/core/KeySave.h"
#include "tests/support/TestWorld.h"

namespace camp_test {

// 40 x 40 of ground with its top at y = 0.
inline const std::string kGround = R"(
  {"name": "Ground", "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "fields": {"_size": [40, 1, 40]}},
    {"type": "NavMeshSource", "fields": {"_size": [40, 1, 40]}}]})";

// A full-screen stick whose base is 200 px wide: a finger 100 px from where it went down is a
// full deflection.
inline const std::string kStick = R"(
  {"name": "Stick Canvas", "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "fields": {"_sortOrder": -1, "_referenceResolution": [540, 960]}}],
   "children": [
    {"name": "Stick", "components": [
      {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1],
                                            "_sizeDelta": [0, 0]}},
      {"type": "UIImage", "fields": {"_color": "#00000000"}},
      {"type": "FloatingJoystick", "fields": {"_background": {"ref": "Stick Canvas/Stick/Base"},
                                              "_handle": {"ref": "Stick Canvas/Stick/Base/Handle"}}}],
     "children": [
      {"name": "Base", "components": [
        {"type": "RectTransform", "fields": {"_sizeDelta": [200, 200]}},
        {"type": "UIImage", "fields": {"_sprite": "ring", "_raycastTarget": false}}],
       "children": [
        {"name": "Handle", "components": [
          {"type": "RectTransform", "fields": {"_sizeDelta": [80, 80]}},
          {"type": "UIImage", "fields": {"_sprite": "circle", "_raycastTarget": false}}]}]}]}]})";

// The character standing on the ground at `position` ("[x, y, z]"), with a backpack of
// `maxCount` places whose anchor is "Player/Backpack/Carry".
inline std::string Player(const std::string& position = "[0, 0, 0]", int maxCount = 10) {
    return R"(
  {"name": "Player", "layer": "Player", "position": )" +
           position + R"(, "components": [
    {"type": "CharacterController", "fields": {"_center": [0, 0.9, 0], "_radius": 0.4,
                                               "_height": 1.8}},
    {"type": "CampPlayerController"}],
   "children": [
    {"name": "Backpack", "components": [
      {"type": "Backpack", "fields": {"_carryTransform": {"ref": "Player/Backpack/Carry"},
                                      "_maxCount": )" +
           std::to_string(maxCount) + R"(}}],
     "children": [{"name": "Carry", "position": [0, 1, -0.5]}]}]})";
}

inline std::string Scene(std::initializer_list<std::string> objects) {
    std::string text = R"({"objects": [)";
    bool first = true;
    for (const std::string& object : objects) {
        text += (first ? "" : ",") + object;
        first = false;
    }
    return text + "]}";
}

}  // namespace camp_test

class CampWorld : public TestWorld {
protected:
    static constexpr engine::Vec2 kStickCentre{270, 300};
    static constexpr float kStickRadius = 100;

    // The shipped camp scene of the game's build.
    void LoadCamp() {
        std::string error;
        auto source = engine::ContentSceneSource::FromBuildFile(error);
        ASSERT_NE(source, nullptr) << error;
        runtime.SetSceneSource(std::move(source));
        ASSERT_TRUE(runtime.LoadSceneNow(engine::SceneManager::BuildIndexOf("camp"), error))
            << error;
    }
    // Loads the camp again, as a restart of the game would.
    void RestartCamp() { LoadCamp(); }

    void LoadSceneText(std::string text) {
        runtime.SetSceneSource(std::make_unique<TextScene>(std::move(text)));
        std::string error;
        ASSERT_TRUE(runtime.LoadSceneNow(0, error)) << error;
    }

    engine::GameObject& Find(std::string_view path) {
        engine::GameObject* object = runtime.ActiveScene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    template <class T>
    T& Get(std::string_view path) {
        T* component = Find(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    // A finger goes down at the stick's centre and, in the next frame, moves by `deflection`
    // radii of the stick's base.
    void HoldStick(engine::Vec2 deflection) {
        engine::Input::SetPointer(kStickCentre, true);
        StepFrames(1);
        engine::Input::SetPointer(kStickCentre + deflection * kStickRadius, true);
    }
    void ReleaseStick() { engine::Input::SetPointer(engine::Input::PointerPosition(), false); }

    // Puts the character at `position` by hand; its contacts follow on the next physics step.
    void Teleport(engine::Vec3 position) { Find("Player").GetTransform().SetPosition(position); }
    // The camp as a player finds it with `level` levels won and `money` in the wallet.
    void Visit(int level, int money) {
        KeySave::SetInt(KeySave::level, level);
        Currency::SetMoney(money);
        LoadCamp();
        StepFrames(2);
    }
    bool Shown(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    std::string TextOf(const std::string& path) { return Get<engine::Text>(path).GetText(); }
    void StandIn(const char* zone, float seconds) {
        Teleport(Find(zone).GetTransform().Position());
        StepSeconds(seconds);
    }

private:
    class TextScene final : public engine::SceneSource {
    public:
        explicit TextScene(std::string text) : _text(std::move(text)) {}
        int Count() const override { return 1; }
        std::string Name(int) const override { return "camp test"; }
        bool Build(int, engine::Scene& scene, std::string& error) override {
            return engine::SceneLoader::LoadText(_text, "Scenes/camp_test", scene, error);
        }

    private:
        std::string _text;
    };
};
