/*
 * Turns the visible images and labels of a canvas into triangles. AddCanvasMesh walks the
 * controls, works out each graphic's final colour and passes it on; an image becomes a plain quad,
 * a grid of nine or a partial fill, a label one quad for each visible character. Image shapes are
 * described in fractions of the control's rectangle, and for plain and filled images RectMapping
 * turns one fraction into both a position and a texture coordinate, so a partial fill cuts the
 * picture instead of squeezing it.
 */
#include "engine/ui/detail/UiGraphicMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/detail/CanvasWalk.h"

namespace engine {

namespace {

// The graphic's colour with its button tint and the opacity of the groups above it.
Vec4 DrawnColor(const Graphic& graphic, float groupAlpha) {
    Color c = graphic.GetColor(), t = graphic.Tint();
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * groupAlpha};
}

// The texture borrows the sprite's pixel bytes, so it is valid only while the sprite lives.
// Without a sprite it stays the default, plain colour.
UiTexture SpriteTexture(const Sprite* sprite) {
    if (!sprite)
        return {};
    const Image& p = sprite->pixels;
    return {sprite, UiTexture::Format::Rgba, p.width, p.height, p.rgba.data()};
}

UiTexture GlyphTexture(const GlyphAtlas& atlas) {
    return {&atlas, UiTexture::Format::Coverage, atlas.Width(), atlas.Height(),
            atlas.Coverage().data()};
}

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
// Corners of the unit square seen from its centre, as fractions of a turn clockwise from the
// top: a radial fill's edge bends only there.
constexpr std::array<float, 4> kCornerTurns{0.125f, 0.375f, 0.625f, 0.875f};

// Maps fractions of a control's rectangle (from its lower-left corner) to output space and to
// texture coordinates (v from the top row).
struct RectMapping {
    // Held by reference, so a mapping must not outlive the frame it was made from.
    const RectFrame& frame;
    Rect local;

    Vec2 Position(Vec2 fraction) const {
        return frame.ToOutput(local.min + fraction * local.Size());
    }
    // Fractions count y from the bottom and v counts from the top, hence the flip: the upper edge,
    // y = 1, has v = 0.
    static Vec2 Uv(Vec2 fraction) { return {fraction.x, 1 - fraction.y}; }
    UiVertex Vertex(Vec2 fraction, const Vec4& color) const {
        return {Position(fraction), Uv(fraction), color};
    }
    void Quad(UiDrawList& list, const UiTexture& texture, Vec2 from, Vec2 to,
              const Vec4& color) const {
        list.AddQuad(texture, Position(from), Position(to), Uv(from), Uv(to), color);
    }
};

// The point of the unit square's edge `turn` of a turn clockwise from the top.
Vec2 EdgePoint(float turn) {
    Vec2 d(std::sin(turn * kTurn), std::cos(turn * kTurn));
    // Scaling the direction until its larger component is 0.5 puts the point on the edge: a turn
    // of 0.25 gives (1, 0.5), and 0.125 the corner (1, 1). The larger component of a unit vector
    // is at least about 0.7, so the division cannot be by zero.
    return Vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

void AddRadialFill(UiDrawList& list, const UiTexture& texture, const RectMapping& map, float amount,
                   const Vec4& color) {
    // The fill is a fan around the centre with a stop at each corner it passes: 0.3 gives the
    // turns 0, 0.125, 0.3 and so two triangles, and a full 1 gives five.
    std::vector<float> turns{0};
    for (float corner : kCornerTurns) {
        // Strictly below, because a corner equal to the amount is added as the end point and would
        // otherwise make an empty triangle.
        if (corner < amount)
            turns.push_back(corner);
    }
    turns.push_back(amount);
    UiVertex centre = map.Vertex(Vec2(0.5f), color);
    for (size_t i = 1; i < turns.size(); ++i) {
        list.AddTriangle(texture, centre, map.Vertex(EdgePoint(turns[i - 1]), color),
                         map.Vertex(EdgePoint(turns[i]), color));
    }
}

void AddFill(UiDrawList& list, const UIImage& image, const UiTexture& texture,
             const RectMapping& map, const Vec4& color) {
    float amount = image.FillAmount();
    if (amount <= 0)
        return;
    if (image.GetFillMethod() == FillMethod::Radial360) {
        AddRadialFill(list, texture, map, amount, color);
        return;
    }
    // The span holds the two ends of the filled part as fractions of the width.
    Vec2 span = HorizontalFillSpan(image.GetFillOrigin(), amount);
    map.Quad(list, texture, Vec2(span.x, 0), Vec2(span.y, 1), color);
}

// Nine quads: the corners keep the sprite's border at its own size, the edges and the middle
// stretch.
void AddSliced(UiDrawList& list, const UiTexture& texture, const Sprite& sprite,
               const RectMapping& map, const Vec4& color) {
    // A rectangle may have a negative size; the border needs its magnitude, and a zero size has to
    // leave before the division below.
    Vec2 size = glm::abs(map.local.Size());
    if (size.x <= 0 || size.y <= 0)
        return;
    // In a small control the border shrinks until opposite corners meet instead of overlapping: a
    // border of 20 in a rectangle 30 wide and 100 high becomes 15, so edge is (0.5, 0.15) and the
    // middle column has no width.
    float border = std::min({sprite.border, size.x * 0.5f, size.y * 0.5f});
    Vec2 picture(static_cast<float>(sprite.pixels.width), static_cast<float>(sprite.pixels.height));
    Vec2 edge = border / size;              // of the rectangle
    // Uses the sprite's full border, not the shrunk one, so a smaller corner still shows its whole
    // part of the picture.
    Vec2 uvEdge = sprite.border / picture;  // of the picture
    std::array<float, 4> xs{0, edge.x, 1 - edge.x, 1}, ys{0, edge.y, 1 - edge.y, 1};
    // Row 0 is the bottom row, so the v values run from 1 down to 0.
    std::array<float, 4> us{0, uvEdge.x, 1 - uvEdge.x, 1}, vs{1, 1 - uvEdge.y, uvEdge.y, 0};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t col = 0; col < 3; ++col) {
            Vec2 from(xs[col], ys[row]), to(xs[col + 1], ys[row + 1]);
            list.AddQuad(texture, map.Position(from), map.Position(to), Vec2(us[col], vs[row]),
                         Vec2(us[col + 1], vs[row + 1]), color);
        }
    }
}

}  // namespace

void AddCanvasMesh(UiDrawList& list, Canvas& canvas) {
    WalkCanvas(canvas, [&](const UiNode& node) {
        // Skips this node's own graphics only; its children are visited with their own group
        // state.
        if (node.groups.alpha <= 0)
            return;
        for (Graphic* graphic : node.object.GetComponents<Graphic>()) {
            if (!graphic->Enabled())
                continue;
            Vec4 color = DrawnColor(*graphic, node.groups.alpha);
            if (color.w <= 0)
                continue;
            if (auto* image = dynamic_cast<UIImage*>(graphic))
                AddImageMesh(list, *image, node.frame, color);
            else if (auto* text = dynamic_cast<Text*>(graphic))
                AddTextMesh(list, *text, node.frame, color);
        }
    });
}

void AddImageMesh(UiDrawList& list, const UIImage& image, const RectFrame& frame,
                  const Vec4& color) {
    std::shared_ptr<const Sprite> sprite = SpriteLibrary::Find(image.Sprite());
    UiTexture texture = SpriteTexture(sprite.get());
    RectMapping map{frame, frame.Local()};
    // The fill is tested first, so a filled image ignores the sprite's border and stretches the
    // whole picture over the rectangle.
    if (image.GetType() == UIImage::Type::Filled)
        AddFill(list, image, texture, map, color);
    else if (sprite && sprite->border > 0)
        AddSliced(list, texture, *sprite, map, color);
    else
        map.Quad(list, texture, Vec2(0), Vec2(1), color);
}

void AddTextMesh(UiDrawList& list, const Text& text, const RectFrame& frame, const Vec4& color) {
    if (text.GetText().empty() || text.FontSize() <= 0)
        return;
    float fontSize = static_cast<float>(text.FontSize());
    // Rasterised at the size it lands on the output, so labels stay crisp at any scale.
    int pixels = static_cast<int>(std::lround(fontSize * std::abs(frame.scale.y)));
    const GlyphAtlas* atlas = GlyphAtlas::Get(text.Style(), pixels);
    if (!atlas)
        return;
    // Glyph boxes are in atlas pixels. A font size of 20 at scale 1.5 asks for 30 pixels, and with
    // an atlas of that size one pixel is 20 / 30 of a unit. Dividing by the atlas's own size keeps
    // the label's size right whatever size it reports.
    float toUnits = fontSize / static_cast<float>(atlas->PixelSize());
    UiTexture texture = GlyphTexture(*atlas);

    Rect rect = frame.Local();
    // Wrapped in canvas units before any scaling, so the line breaks do not depend on the output
    // scale.
    TextBlock block = text.Layout(rect.Width());
    Vec2 anchor = AnchorFraction(text.Alignment());
    float blockHeight = block.Extent().y;
    // For a rectangle from 0 to 100 and a block 40 high, the top is 100 for upper, 50 + 20 = 70
    // for middle and 40 for lower anchors.
    float top = rect.min.y + anchor.y * rect.Height() + (1 - anchor.y) * blockHeight;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        // y points up, so the ascent and each further line are subtracted.
        float baseline = top - block.ascent - static_cast<float>(i) * block.lineHeight;
        // Each line is aligned by its own width: one 60 wide, centred in 100, starts 20 in.
        float start = rect.min.x + anchor.x * (rect.Width() - line.width);
        for (const PlacedGlyph& placed : line.glyphs) {
            const AtlasGlyph& glyph = atlas->Glyph(placed.codepoint);
            if (glyph.max.x <= glyph.min.x || glyph.max.y <= glyph.min.y)
                continue;  // a space
            Vec2 pen(start + placed.x, baseline);
            list.AddQuad(texture, frame.ToOutput(pen + glyph.min * toUnits),
                         frame.ToOutput(pen + glyph.max * toUnits), glyph.uvMin, glyph.uvMax,
                         color);
        }
    }
}

}  // namespace engine
