// Which control a tap reaches when canvas groups and other controls lie over a button.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/ui/UiTestCanvas.h"
#include "tests/support/TestWorld.h"

using engine::CanvasGroup;
using engine::GameObject;
using engine::Vec2;

namespace {

const Vec2 kButtonMin{100, 100};
const Vec2 kButtonSize{200, 80};
const Vec2 kTap{150, 130};

enum class Cover {
    None,
    BlockingPanel,     // a later sibling with an image, in a group that blocks touches
    PassThroughPanel,  // the same panel with its group letting touches through
    InvisiblePanel,    // blocking, fully transparent: still takes the touch
    NonInteractable,   // the button sits in a group that is not interactable
    HigherCanvas,      // a full-screen image on a canvas of higher sort order
};

struct Case {
    Cover cover;
    int clicks;
};

class TouchRouting : public TestWorld, public ::testing::WithParamInterface<Case> {
protected:
    void Tap(Vec2 at) {
        engine::Input::SetPointer(at, true);
        StepFrames(1);
        engine::Input::SetPointer(at, false);
        StepFrames(1);
    }
    GameObject& Panel(GameObject& canvas, bool blocks, float alpha) {
        GameObject& panel = ui_test::Control(canvas, "Panel", Vec2(0), Vec2(540, 400));
        auto& group = panel.AddComponent<CanvasGroup>();
        group.SetBlocksRaycasts(blocks);
        group.SetAlpha(alpha);
        panel.AddComponent<engine::UIImage>();
        return panel;
    }
};

TEST_P(TouchRouting, TapReachesTheButtonOnlyWhenNothingTakesItFirst) {
    GameObject& canvas = ui_test::Overlay();
    GameObject& holder = ui_test::Control(canvas, "Holder", Vec2(0), Vec2(540, 960));
    GameObject& buttonObject = ui_test::Control(holder, "Button", kButtonMin, kButtonSize);
    buttonObject.AddComponent<engine::UIImage>();
    auto& button = buttonObject.AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });

    switch (GetParam().cover) {
        case Cover::None:
            break;
        case Cover::BlockingPanel:
            Panel(canvas, true, 1);
            break;
        case Cover::PassThroughPanel:
            Panel(canvas, false, 1);
            break;
        case Cover::InvisiblePanel:
            Panel(canvas, true, 0);
            break;
        case Cover::NonInteractable:
            holder.AddComponent<CanvasGroup>().SetInteractable(false);
            break;
        case Cover::HigherCanvas:
            ui_test::Control(ui_test::Overlay("Top", 5), "Shade", Vec2(0), Vec2(540, 960))
                .AddComponent<engine::UIImage>();
            break;
    }
    StepFrames(1);
    Tap(kTap);
    EXPECT_EQ(clicks, GetParam().clicks);
    // A tap beside the button never clicks it.
    Tap(Vec2(400, 600));
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Covers, TouchRouting,
                         ::testing::Values(Case{Cover::None, 1}, Case{Cover::BlockingPanel, 0},
                                           Case{Cover::PassThroughPanel, 1},
                                           Case{Cover::InvisiblePanel, 0},
                                           Case{Cover::NonInteractable, 0},
                                           Case{Cover::HigherCanvas, 0}));

// Roots are kept between calls; every change that can make or unmake a root, or reorder
// them, must show in the next call.
class CanvasRoots : public TestWorld {};

TEST_F(CanvasRoots, FollowOrderEnablingAndParenting) {
    using engine::Canvas;
    auto& low = ui_test::Overlay("Low", 1);
    auto& high = ui_test::Overlay("High", 2);
    Canvas& lowCanvas = *low.GetComponent<Canvas>();
    Canvas& highCanvas = *high.GetComponent<Canvas>();
    using Roots = std::vector<Canvas*>;
    EXPECT_EQ(Canvas::Roots(), (Roots{&lowCanvas, &highCanvas}));
    lowCanvas.SetSortOrder(3);
    EXPECT_EQ(Canvas::Roots(), (Roots{&highCanvas, &lowCanvas}));
    low.GetTransform().SetParent(&high.GetTransform());
    EXPECT_EQ(Canvas::Roots(), Roots{&highCanvas});
    low.GetTransform().SetParent(nullptr);
    EXPECT_EQ(Canvas::Roots(), (Roots{&highCanvas, &lowCanvas}));
    highCanvas.SetEnabled(false);
    EXPECT_EQ(Canvas::Roots(), Roots{&lowCanvas});
    // A disabled canvas above still makes the one below a nested canvas.
    low.GetTransform().SetParent(&high.GetTransform());
    EXPECT_EQ(Canvas::Roots(), Roots{});
}

}  // namespace
