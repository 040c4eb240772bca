// A full-screen stick on a backdrop overlay (sort order below 0) leaves the buttons of the
// world-space panels reachable, and still takes every tap beside them.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/ui/UiTestCanvas.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPanelDistance = 10;

struct Case {
    const char* name;
    int stickSortOrder;
    int buttonClicks;  // for a tap on the panel's button
};

class BackdropTouch : public TestWorld, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        camera = &GameObject::Create("Camera").AddComponent<engine::Camera>();
        // A 2 x 2 m panel of 200 x 200 units in front of the camera, all of it a button.
        GameObject& panel = GameObject::Create("Panel");
        panel.GetTransform().SetPosition({0, 0, kPanelDistance});
        panel.GetTransform().SetLocalScale(Vec3(0.01f));
        panel.AddComponent<engine::RectTransform>().SetSizeDelta({200, 200});
        auto& canvas = panel.AddComponent<engine::Canvas>();
        canvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
        canvas.SetWorldCamera(camera);
        GameObject& button = ui_test::Control(panel, "Button", Vec2(0), Vec2(200, 200));
        button.AddComponent<engine::UIImage>();
        button.AddComponent<engine::Button>().OnClick.Subscribe([this] { ++clicks; });

        GameObject& overlay = ui_test::Overlay("Stick Canvas", GetParam().stickSortOrder);
        GameObject& area = ui_test::Control(overlay, "Stick", Vec2(0), Vec2(540, 960));
        area.AddComponent<engine::UIImage>().SetColor({0, 0, 0, 0});
        GameObject& base = ui_test::Control(overlay, "Base", Vec2(0), Vec2(100, 100));
        stick = &area.AddComponent<engine::FloatingJoystick>();
        stick->SetBackground(base.GetComponent<engine::RectTransform>());
        stick->OnTouch.Subscribe([this] { ++touches; });
        StepFrames(1);
    }

    void Tap(Vec2 at) {
        engine::Input::SetPointer(at, true);
        StepFrames(1);
        engine::Input::SetPointer(at, false);
        StepFrames(1);
    }

    engine::Camera* camera = nullptr;
    engine::FloatingJoystick* stick = nullptr;
    int clicks = 0;
    int touches = 0;
};

TEST_P(BackdropTouch, PanelButtonsComeBeforeABackdropStick) {
    Vec3 onButton = camera->WorldToScreenPoint({0, 0, kPanelDistance});
    Tap(Vec2(onButton.x, onButton.y));
    EXPECT_EQ(clicks, GetParam().buttonClicks);
    EXPECT_EQ(touches, 1 - GetParam().buttonClicks);

    // Away from the panel the stick takes the tap either way.
    Tap(Vec2(40, 40));
    EXPECT_EQ(clicks, GetParam().buttonClicks);
    EXPECT_EQ(touches, 2 - GetParam().buttonClicks);
}

INSTANTIATE_TEST_SUITE_P(SortOrders, BackdropTouch,
                         ::testing::Values(Case{"Backdrop", -1, 1}, Case{"Overlay", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
