// What reaches the screen: the raid view through the camera rig, and overlay controls drawn
// over it (or over the plain sky when the scene has no camera).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Palette.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/render/GlTestWindow.h"
#include "tests/engine/render/RaidViewScene.h"

using engine::Canvas;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

namespace {

class GlScreen : public GlTestWindow {
protected:
    // An overlay canvas at one canvas unit per screen pixel.
    GameObject& MakeOverlay() {
        GameObject& go = GameObject::Create("Overlay");
        go.AddComponent<RectTransform>();
        Canvas& canvas = go.AddComponent<Canvas>();
        // A reference resolution equal to the screen size gives a scale of 1, so positions and
        // sizes can be written in pixels.
        canvas.SetReferenceResolution(Vec2(engine::Screen::Width(), engine::Screen::Height()));
        return go;
    }
    // A control pinned by its lower-left corner at `min` (pixels) with `size`.
    static GameObject& Control(GameObject& parent, const char* name, Vec2 min, Vec2 size) {
        GameObject& go = GameObject::Create(name, &parent.GetTransform());
        auto& rt = go.AddComponent<RectTransform>();
        // Both anchors and the pivot sit at the parent's lower-left corner. The anchored position
        // is then the control's own lower-left corner, and because the anchors coincide, the size
        // delta is its full size.
        rt.SetAnchorMin(Vec2(0));
        rt.SetAnchorMax(Vec2(0));
        rt.SetPivot(Vec2(0));
        rt.SetAnchoredPosition(min);
        rt.SetSizeDelta(size);
        return go;
    }
    // Pixel at (x, y) counted from the lower left, as controls are placed.
    static const uint8_t* At(const Image& image, int x, int y) {
        return image.Pixel(x, image.height - 1 - y);
    }
    // Compares red, green and blue and ignores alpha. A channel of 0.8 rounds to 204, so with the
    // default tolerance values from 198 to 210 match.
    static bool Near(const uint8_t* px, const Color& c, int tolerance = 6) {
        auto close = [&](uint8_t v, float f) {
            return std::abs(v - static_cast<int>(f * 255 + 0.5f)) <= tolerance;
        };
        return close(px[0], c.r) && close(px[1], c.g) && close(px[2], c.b);
    }
    // Pixels that differ from `background`, inside and outside `rect`.
    static std::pair<int, int> Differing(const Image& image, const Rect& rect,
                                         const Color& background) {
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (Near(At(image, x, y), background))
                    continue;
                // The pixel's centre is tested, so a rectangle from x = 100 to 400 takes in pixels
                // 100 to 399 and not 400.
                Vec2 p(x + 0.5f, y + 0.5f);
                (rect.Contains(p) ? inside : outside) += 1;
            }
        }
        return {inside, outside};
    }
};

TEST_F(GlScreen, RaidViewIsDrawnThroughTheCameraRig) {
    std::string error;
    ASSERT_TRUE(RaidViewScene::Load(runtime, error)) << error;
    StepFrames(1);
    Image image = engine::RenderSystem::Screenshot();
    ASSERT_EQ(image.width, engine::Screen::Width());
    ASSERT_EQ(image.height, engine::Screen::Height());

    engine::RenderStats stats = engine::RenderSystem::LastFrameStats();
    EXPECT_EQ(stats.cameras, 1);
    // The listed parts add up to 1 + 1 + 4 + 6 + 6 = 18. The check is a lower bound, so the scene
    // may hold more.
    EXPECT_GE(stats.instances, 18);  // ground, road, 4 blocks, 6 bodies, 6 heads
    std::set<uint32_t> colours;
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    EXPECT_GT(colours.size(), 50u) << "a shaded, outlined scene has many colours";

    // The rig looks down at the column: the first figure's body is on screen, in its orange.
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // For a unit vector, y below -0.7 means that the camera looks down by more than about 44
    // degrees.
    EXPECT_LT(camera->GetTransform().Forward().y, -0.7f);
    GameObject* body = runtime.ActiveScene().Find("Column/Figure 3/Body");
    ASSERT_NE(body, nullptr);
    engine::Vec3 p = camera->WorldToScreenPoint(body->GetTransform().Position());
    // A point behind the camera would still give x and y, but they would not be where it is seen,
    // so the depth is checked before a pixel is read.
    ASSERT_GT(p.z, 0);
    const uint8_t* px = At(image, static_cast<int>(p.x), static_cast<int>(p.y));
    // Orange is strong in red and weak in blue. Asking for a lead of 60 instead of an exact colour
    // leaves room for shading.
    EXPECT_GT(px[0], px[2] + 60) << "orange body, got " << int(px[0]) << "," << int(px[1]) << ","
                                 << int(px[2]);

    // The world-space health bar over the column's tail is filled green on its left side.
    engine::Vec3 barLeft = camera->WorldToScreenPoint(engine::Vec3(-0.4f, 2.6f, -2));
    const uint8_t* bar = At(image, static_cast<int>(barLeft.x), static_cast<int>(barLeft.y));
    // Green must lead both red and blue by more than 50, which a white, grey or red pixel cannot
    // do.
    EXPECT_GT(bar[1], bar[0] + 50)
        << "green fill, got " << int(bar[0]) << "," << int(bar[1]) << "," << int(bar[2]);
    EXPECT_GT(bar[1], bar[2] + 50);
}

TEST_F(GlScreen, LabelPixelsLieInsideItsRectangleOverThePlainSky) {
    // Without the font there are no glyphs to measure, so the test skips instead of failing.
    if (!engine::Font::Get(engine::FontStyle::Normal))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    GameObject& overlay = MakeOverlay();
    GameObject& label = Control(overlay, "Label", Vec2(100, 500), Vec2(300, 120));
    auto& text = label.AddComponent<engine::Text>();
    text.SetText("Gears 42\nLevel 3");
    text.SetFontSize(44);
    text.SetColor({0.1f, 0.1f, 0.2f, 1});
    // Centring keeps the two lines away from the edges, so that a stray pixel outside means the
    // text really left its box.
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    StepFrames(1);

    Image image = engine::RenderSystem::Screenshot();
    ASSERT_FALSE(image.Empty());
    // No camera was made, so the overlay has to be drawn over a background cleared to the sky
    // colour.
    EXPECT_EQ(engine::RenderSystem::LastFrameStats().cameras, 0);
    // The rectangle is in screen pixels from the lower left, the same space that `At` uses: x from
    // 100 to 400, y from 500 to 620.
    Rect rect = label.GetComponent<RectTransform>()->ScreenRect();
    auto [inside, outside] = Differing(image, rect, engine::palette::kSky);
    EXPECT_GT(inside, 800) << "two lines of 44 px text";
    // Half the area is 300 * 120 / 2 = 18000 pixels. Glyphs stay well below that, while a solid
    // block would not.
    EXPECT_LT(inside, static_cast<int>(rect.Width() * rect.Height() / 2));
    EXPECT_EQ(outside, 0);
}

TEST_F(GlScreen, FilledBarCoversItsAmountAndGroupsFadeIt) {
    GameObject& overlay = MakeOverlay();
    GameObject& bar = Control(overlay, "Bar", Vec2(40, 40), Vec2(400, 60));
    auto& image = bar.AddComponent<engine::UIImage>();
    image.SetColor({0.8f, 0.1f, 0.1f, 1});
    image.SetType(engine::UIImage::Type::Filled);
    // The bar spans x from 40 to 440, so a quarter of its 400 pixels ends at x = 140. Of the
    // samples below, 60 and 130 lie in the fill, while 150 and 400 lie past it.
    image.SetFillAmount(0.25f);
    GameObject& faded = Control(overlay, "Faded", Vec2(40, 300), Vec2(100, 100));
    // The group's alpha scales that of the image on the same object. Black at one half over the
    // sky leaves half of each sky channel, which is the colour expected below.
    faded.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    faded.AddComponent<engine::UIImage>().SetColor({0, 0, 0, 1});
    StepFrames(1);

    Image frame = engine::RenderSystem::Screenshot();
    const Color red{0.8f, 0.1f, 0.1f, 1};
    EXPECT_TRUE(Near(At(frame, 60, 70), red));
    EXPECT_TRUE(Near(At(frame, 130, 70), red));
    EXPECT_TRUE(Near(At(frame, 150, 70), engine::palette::kSky)) << "past a quarter of 400 px";
    EXPECT_TRUE(Near(At(frame, 400, 70), engine::palette::kSky));
    Color halfSky{engine::palette::kSky.r / 2, engine::palette::kSky.g / 2,
                  engine::palette::kSky.b / 2, 1};
    // This is the middle of the faded square, which spans 40 to 140 across and 300 to 400 up. The
    // wider tolerance allows for rounding in the blend.
    EXPECT_TRUE(Near(At(frame, 90, 350), halfSky, 8));
}

}  // namespace
