#pragma once
// A raid in miniature for the aim and gun tests: a Game, a camera looking straight down on a
// ground box, an overlay canvas whose full-screen surface is the Joystick with its crosshair at
// (270, 528) of a 540 x 960 screen, and the game's own "Prefabs/Minigun" with a camera shake,
// set not to wear (GunSceneWearing gives it a wear rule).
// A finger is held or lifted with Hold / Lift between frames.
#include <string>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "tests/game/civilians/RaidWorld.h"

inline constexpr const char* kGunScene = R"({"objects": [
  {"name": "Game", "components": [{"type": "Game"}]},
  {"name": "Camera", "tag": "MainCamera", "position": [0, 20, 0], "rotation": [90, 0, 0],
   "components": [{"type": "Camera"}]},
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"_size": [200, 1, 200]}}]},
  {"name": "Rig", "components": [{"type": "CameraShake", "fields": {"_shakeTransform": {"ref": "Rig/Shaken"}}}],
   "children": [{"name": "Shaken"}]},
  {"template": "Prefabs/Minigun", "position": [0, 15, -3],
   "overrides": {"": {"Minigun": {"_shakeCamera": {"ref": "Rig"}, "_roundsPerWear": 0}}}},
  {"name": "HUD", "components": [{"type": "RectTransform"},
     {"type": "Canvas", "fields": {"_referenceResolution": [540, 960]}}],
   "children": [
     {"name": "Joystick", "components": [
        {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}},
        {"type": "UIImage", "fields": {"_color": "#00000000"}},
        {"type": "Joystick", "fields": {"_crosshair": {"ref": "HUD/Crosshair"}}}]},
     {"name": "Crosshair", "components": [
        {"type": "RectTransform", "fields": {"_anchorMin": [0.5, 0.55], "_anchorMax": [0.5, 0.55], "_sizeDelta": [80, 80]}}]}]}
]})";

// The gun scene with more root objects (JSON objects, comma-separated) at the end.
inline std::string GunSceneWith(const std::string& objects) {
    std::string scene = kGunScene;
    return scene.substr(0, scene.rfind(']')) + ", " + objects + "]}";
}

// The gun scene with the minigun's wear rule set to these values.
inline std::string GunSceneWearing(int roundsPerWear, float wornHeating) {
    std::string scene = kGunScene;
    const std::string rule = "\"_roundsPerWear\": 0";
    return scene.replace(scene.find(rule), rule.size(),
                         "\"_roundsPerWear\": " + std::to_string(roundsPerWear) +
                             ", \"_wornHeating\": " + std::to_string(wornHeating));
}

class GunWorld : public RaidWorld {
protected:
    void LoadGun(const std::string& text = kGunScene) {
        engine::Screen::SetSize(540, 960);
        LoadSceneText(text);
    }
    static void Hold(engine::Vec2 finger) { engine::Input::SetPointer(finger, true); }
    static void Lift() { engine::Input::SetPointer(engine::Input::PointerPosition(), false); }
};
