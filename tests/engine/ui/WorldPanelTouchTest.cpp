// Taps on a panel standing in the world, resolved through the panel's camera.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/ui/UiTestCanvas.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// A 4 x 2 m panel of 400 x 200 units, its left half a button.
const Vec2 kPanelUnits{400, 200};
constexpr float kUnitsToMetres = 0.01f;
constexpr float kPanelDistance = 10;

enum class Stage {
    Plain,
    NoCamera,      // the panel was never given a camera
    BehindCamera,  // the panel stands behind the camera on the same line
    Overlay,       // a full-screen overlay image lies over the 3D frame
    NearerPanel,   // another panel with an image stands between camera and button
    FartherPanel,  // the other panel stands behind the button
    TurnedAway,    // the panel shows the camera its back: still touchable
};

struct Case {
    Stage stage;
    int clicks;
};

class WorldPanelTouch : public TestWorld, public ::testing::WithParamInterface<Case> {
protected:
    engine::Camera& MakeCamera() {
        GameObject& go = GameObject::Create("Camera");
        return go.AddComponent<engine::Camera>();
    }
    engine::Canvas& Panel(const char* name, float distance, engine::Camera* camera) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition({0, 0, distance});
        go.GetTransform().SetLocalScale(Vec3(kUnitsToMetres));
        go.AddComponent<engine::RectTransform>().SetSizeDelta(kPanelUnits);
        auto& canvas = go.AddComponent<engine::Canvas>();
        canvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
        canvas.SetWorldCamera(camera);
        return canvas;
    }
    void Tap(Vec2 at) {
        engine::Input::SetPointer(at, true);
        StepFrames(1);
        engine::Input::SetPointer(at, false);
        StepFrames(1);
    }
};

TEST_P(WorldPanelTouch, TapOnTheButtonClicksOnlyWhenThePanelIsTheNearestThingThere) {
    const Stage stage = GetParam().stage;
    engine::Camera& camera = MakeCamera();
    const bool behind = stage == Stage::BehindCamera;
    engine::Canvas& panel = Panel("Panel", behind ? -kPanelDistance : kPanelDistance,
                                  stage == Stage::NoCamera ? nullptr : &camera);
    if (stage == Stage::TurnedAway)
        panel.GetTransform().SetEulerAngles({0, 180, 0});
    GameObject& buttonObject =
        ui_test::Control(panel.GetGameObject(), "Button", Vec2(0), Vec2(200, 200));
    buttonObject.AddComponent<engine::UIImage>();
    int clicks = 0;
    buttonObject.AddComponent<engine::Button>().OnClick.Subscribe([&] { ++clicks; });

    switch (stage) {
        case Stage::Overlay:
            ui_test::Control(ui_test::Overlay(), "Shade", Vec2(0), Vec2(540, 960))
                .AddComponent<engine::UIImage>();
            break;
        case Stage::NearerPanel:
        case Stage::FartherPanel: {
            float distance = stage == Stage::NearerPanel ? kPanelDistance / 2 : kPanelDistance * 2;
            engine::Canvas& other = Panel("Other", distance, &camera);
            ui_test::Control(other.GetGameObject(), "Cover", Vec2(0), kPanelUnits)
                .AddComponent<engine::UIImage>();
            break;
        }
        default:
            break;
    }
    StepFrames(1);

    // The button's middle, a metre left of the panel's centre, seen from the camera.
    const float side = stage == Stage::TurnedAway ? 1 : -1;
    Vec3 onButton = camera.WorldToScreenPoint({side, 0, kPanelDistance});
    Tap(Vec2(onButton.x, onButton.y));
    EXPECT_EQ(clicks, GetParam().clicks);

    // The panel's right half holds nothing that takes a tap.
    Vec3 beside = camera.WorldToScreenPoint({-side, 0, kPanelDistance});
    Tap(Vec2(beside.x, beside.y));
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Stages, WorldPanelTouch,
                         ::testing::Values(Case{Stage::Plain, 1}, Case{Stage::NoCamera, 0},
                                           Case{Stage::BehindCamera, 0}, Case{Stage::Overlay, 0},
                                           Case{Stage::NearerPanel, 0},
                                           Case{Stage::FartherPanel, 1},
                                           Case{Stage::TurnedAway, 1}));

}  // namespace
