/*
 * Collects a canvas's triangles in one vertex array, with batches marking the runs that share a
 * picture. AddCanvas hands each visible image or label to a mesh builder, which calls back into
 * AddQuad and AddTriangle. Both call Use before they append, because a new batch takes its start
 * from the current vertex count.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiGraphicMesh.h"

namespace engine {

namespace {

// The graphic's colour with its button tint and the opacity of the groups above it.
Vec4 DrawnColor(const Graphic& graphic, float groupAlpha) {
    Color c = graphic.GetColor(), t = graphic.Tint();
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * groupAlpha};
}

}  // namespace

void UiDrawList::Clear() {
    _vertices.clear();
    _batches.clear();
}

void UiDrawList::AddCanvas(Canvas& canvas) {
    WalkCanvas(canvas, [&](const UiNode& node) {
        // Leaves only this node; the walk still goes on to its children.
        if (node.groups.alpha <= 0)
            return;
        for (Graphic* graphic : node.object.GetComponents<Graphic>()) {
            if (!graphic->Enabled())
                continue;
            Vec4 color = DrawnColor(*graphic, node.groups.alpha);
            if (color.w <= 0)
                continue;
            if (auto* image = dynamic_cast<UIImage*>(graphic))
                AddImageMesh(*this, *image, node.frame, color);
            else if (auto* text = dynamic_cast<Text*>(graphic))
                AddTextMesh(*this, *text, node.frame, color);
        }
    });
}

void UiDrawList::Use(const UiTexture& texture, size_t vertices) {
    // Only the last batch is compared, which keeps the drawing order: pictures A, B, A give three
    // batches.
    if (_batches.empty() || !(_batches.back().texture == texture))
        _batches.push_back({texture, _vertices.size(), 0});
    _batches.back().count += vertices;
}

void UiDrawList::AddQuad(const UiTexture& texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                         const Vec4& color) {
    // Corners run around the rectangle from min, and the two triangles share the diagonal a-c.
    UiVertex a{min, uvMin, color};
    UiVertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
    UiVertex c{max, uvMax, color};
    UiVertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
    Use(texture, 6);
    _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
}

void UiDrawList::AddTriangle(const UiTexture& texture, const UiVertex& a, const UiVertex& b,
                             const UiVertex& c) {
    Use(texture, 3);
    _vertices.insert(_vertices.end(), {a, b, c});
}

}  // namespace engine
