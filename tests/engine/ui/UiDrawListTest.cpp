// The triangles the interface drawing sends to the screen, checked without a window: filled
// images show exactly what the fill rule covers, labels sit in their rectangles by alignment,
// and canvas groups fade what is under them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/detail/UiGraphicMesh.h"
#include "tests/engine/ui/UiTestCanvas.h"
#include "tests/support/TestWorld.h"

using engine::FillMethod;
using engine::FillOrigin;
using engine::GameObject;
using engine::UiDrawList;
using engine::UiVertex;
using engine::Vec2;

namespace {

// Side of the filled square in canvas units, and also the number of sample points along each axis.
constexpr int kSide = 100;

// Twice the signed area of triangle a, b, p: positive when p lies left of the line from a to b,
// negative on its right, zero on it.
float Cross(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// A point is outside only when it lies left of one edge and right of another. This makes the test
// independent of winding order, and a point on an edge counts as inside because zero is neither
// sign.
bool InTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, Vec2 p) {
    float d1 = Cross(a.position, b.position, p), d2 = Cross(b.position, c.position, p),
          d3 = Cross(c.position, a.position, p);
    bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// Reads the vertices as separate triangles, three in a row. Colour is ignored, so a fully
// transparent triangle would still count as drawn. Writing the bound as i + 2 < size avoids an
// unsigned wrap-around on an empty list.
bool Drawn(const UiDrawList& list, Vec2 p) {
    const auto& v = list.Vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        if (InTriangle(v[i], v[i + 1], v[i + 2], p))
            return true;
    }
    return false;
}

// Builds the mesh directly, without stepping a frame. The object must carry a Canvas, since the
// component is dereferenced unchecked.
UiDrawList DrawnCanvas(GameObject& canvas) {
    UiDrawList list;
    engine::AddCanvasMesh(list, *canvas.GetComponent<engine::Canvas>());
    return list;
}

// One fill setting; amount is the filled share, from 0 for nothing to 1 for the whole image.
struct FillCase {
    FillMethod method;
    FillOrigin origin;
    float amount;
};

class FilledImage : public TestWorld, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledImage, DrawsExactlyWhatTheFillRuleCovers) {
    const FillCase& c = GetParam();
    GameObject& canvas = ui_test::Overlay();
    auto& image =
        ui_test::Control(canvas, "Fill", Vec2(0), Vec2(kSide)).AddComponent<engine::UIImage>();
    image.SetType(engine::UIImage::Type::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.amount);
    UiDrawList list = DrawnCanvas(canvas);

    int covered = 0, disagreements = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Sampling the middle of each unit cell keeps points off edges at whole units: a
            // horizontal fill of 0.3 ends at x = 30, between the samples 29.5 and 30.5.
            Vec2 p(x + 0.5f, y + 0.5f);
            bool drawn = Drawn(list, p);
            covered += drawn;
            // FillCovers takes positions as fractions of the image. Dividing by the side is enough
            // because the image's lower-left corner is at the origin: (29.5, 50.5) becomes (0.295,
            // 0.505).
            disagreements +=
                drawn != engine::FillCovers(c.method, c.origin, c.amount, p / float(kSide));
        }
    }
    EXPECT_LE(disagreements, kSide / 10) << "only points on the fill's edge may differ";
    // Covered area equals the amount for a horizontal fill at any value, but for a radial one only
    // at certain turns. A 36 degree sweep (0.1) from the middle of a side covers about 0.091 of a
    // square. Comparing with == works as 0.25 and 0.5 are exact in binary.
    if (c.method == FillMethod::Horizontal || c.amount == 0.25f || c.amount == 0.5f ||
        c.amount >= 1 || c.amount <= 0) {
        // The tolerance is 100 of the 10,000 points, as much as one column: 0.3 must give 2,900 to
        // 3,100.
        EXPECT_NEAR(covered, c.amount * kSide * kSide, kSide);
    }
}

// The radial amounts 0.1, 0.6 and 0.9 end between quarter turns, while 0.25 and 0.5 end on them; 0
// and 1 cover the empty and the full image.
INSTANTIATE_TEST_SUITE_P(Amounts, FilledImage,
                         ::testing::Values(FillCase{FillMethod::Horizontal, FillOrigin::Left, 0},
                                           FillCase{FillMethod::Horizontal, FillOrigin::Left, 0.3f},
                                           FillCase{FillMethod::Horizontal, FillOrigin::Right,
                                                    0.3f},
                                           FillCase{FillMethod::Horizontal, FillOrigin::Left, 1},
                                           FillCase{FillMethod::Radial360, FillOrigin::Left, 0},
                                           FillCase{FillMethod::Radial360, FillOrigin::Left, 0.1f},
                                           FillCase{FillMethod::Radial360, FillOrigin::Left, 0.25f},
                                           FillCase{FillMethod::Radial360, FillOrigin::Left, 0.5f},
                                           FillCase{FillMethod::Radial360, FillOrigin::Left, 0.6f},
                                           FillCase{FillMethod::Radial360, FillOrigin::Left, 0.9f},
                                           FillCase{FillMethod::Radial360, FillOrigin::Left, 1}));

using UiDrawing = TestWorld;

TEST_F(UiDrawing, NestedGroupsMultiplyOpacityAndHiddenControlsDrawNothing) {
    GameObject& canvas = ui_test::Overlay();
    GameObject& outer = ui_test::Control(canvas, "Outer", Vec2(0), Vec2(200));
    outer.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = ui_test::Control(outer, "Inner", Vec2(0), Vec2(100));
    inner.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    // The colour's own alpha joins the product of both groups: 0.8 * 0.5 * 0.5 = 0.2 on each
    // vertex.
    inner.AddComponent<engine::UIImage>().SetColor({1, 0, 0, 0.8f});
    GameObject& off = ui_test::Control(canvas, "Off", Vec2(0), Vec2(50));
    off.AddComponent<engine::UIImage>();
    off.SetActive(false);
    GameObject& clear = ui_test::Control(canvas, "Clear", Vec2(0), Vec2(50));
    clear.AddComponent<engine::CanvasGroup>().SetAlpha(0);
    clear.AddComponent<engine::UIImage>();

    UiDrawList list = DrawnCanvas(canvas);
    // One quad is two triangles, six vertices. This has to be an ASSERT, because the loop below
    // would pass on an empty list.
    ASSERT_EQ(list.Vertices().size(), 6u) << "one quad: the hidden and transparent draw nothing";
    for (const UiVertex& v : list.Vertices())
        EXPECT_FLOAT_EQ(v.color.w, 0.8f * 0.25f);
}

TEST_F(UiDrawing, SlicedSpriteKeepsItsCornersAtTheirSize) {
    GameObject& canvas = ui_test::Overlay();
    auto& image =
        ui_test::Control(canvas, "Panel", Vec2(0), Vec2(300, 100)).AddComponent<engine::UIImage>();
    // Only the sprite is set, not the image type. The mesh must still come out as a 3 x 3 grid,
    // nine quads of six vertices.
    image.SetSprite("rounded");
    UiDrawList list = DrawnCanvas(canvas);
    ASSERT_EQ(list.Vertices().size(), 9u * 6);
    float firstColumnRight = 0;
    // Relies on the first quad belonging to the left column, so its largest x is that column's
    // right edge. Three equal columns would put it at 100.
    for (size_t i = 0; i < 6; ++i)
        firstColumnRight = std::max(firstColumnRight, list.Vertices()[i].position.x);
    EXPECT_GT(firstColumnRight, 0);
    EXPECT_LT(firstColumnRight, 50) << "the corner is the sprite's border wide, not stretched";
}

// left = false means the text hugs the right edge, top = false the bottom one; centred anchors
// have no place in this table.
struct AlignCase {
    engine::TextAnchor anchor;
    bool left, top;  // which edges the text hugs
};

class LabelAlignment : public TestWorld, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlignment, GlyphsSitInsideTheRectangleAgainstTheAlignedEdges) {
    // Without a font there are no glyphs to measure, so the test is skipped instead of failing on
    // the vertex count.
    if (!engine::Font::Get(engine::FontStyle::Normal))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    GameObject& canvas = ui_test::Overlay();
    GameObject& label = ui_test::Control(canvas, "Label", Vec2(100, 500), Vec2(400, 200));
    auto& text = label.AddComponent<engine::Text>();
    text.SetText("Wave 2\nGo");
    text.SetFontSize(40);
    text.SetAlignment(GetParam().anchor);
    UiDrawList list = DrawnCanvas(canvas);
    ASSERT_EQ(list.Vertices().size(), 7u * 6) << "seven visible characters";

    // Starting from an inverted box lets the first vertex replace both corners; the loop then
    // grows it to the bounds of all glyph quads.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : list.Vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The label spans 100 to 500 by 500 to 700. Two units of slack allow glyph quads to reach
    // slightly past it.
    EXPECT_GE(lo.x, 100 - 2.0f);
    EXPECT_LE(hi.x, 500 + 2.0f);
    EXPECT_GE(lo.y, 500 - 2.0f);
    EXPECT_LE(hi.y, 700 + 2.0f);
    const float hug = 12;  // side bearing, ascent above the capitals, descent below
    if (GetParam().left)
        EXPECT_LT(lo.x, 100 + hug);
    else
        EXPECT_GT(hi.x, 500 - hug);
    // y grows upwards, so the top edge is the larger value: top-aligned text must reach above 688,
    // bottom-aligned text must start below 512.
    if (GetParam().top)
        EXPECT_GT(hi.y, 700 - hug);
    else
        EXPECT_LT(lo.y, 500 + hug);
}

INSTANTIATE_TEST_SUITE_P(Anchors, LabelAlignment,
                         ::testing::Values(AlignCase{engine::TextAnchor::UpperLeft, true, true},
                                           AlignCase{engine::TextAnchor::LowerRight, false, false},
                                           AlignCase{engine::TextAnchor::LowerLeft, true, false}));

}  // namespace
