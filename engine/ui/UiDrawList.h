#pragma once
// Engine-private: the triangles a canvas draws, built on the CPU without touching the GPU, so
// the drawing rules (fills, slicing, text placement, group opacity) run in headless tests.
//
// Positions are in the canvas's output space: screen pixels (lower-left origin) for an overlay
// canvas, the canvas's own plane (canvas units, before its Transform) for a world-space one.
// Texture coordinates count v from the picture's top row, as Image and GlyphAtlas store them.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GlyphAtlas;
struct Sprite;

// Which picture a run of triangles samples: none (plain colour), a sprite or a glyph atlas.
// The pointers name pictures their libraries keep for the whole process.
struct UiTexture {
    const Sprite* sprite = nullptr;
    const GlyphAtlas* glyphs = nullptr;

    bool operator==(const UiTexture&) const = default;
};

struct UiVertex {
    Vec2 position{0};
    Vec2 uv{0};
    Vec4 color{1};
};

// Consecutive triangles with one picture.
struct UiBatch {
    UiTexture texture;
    size_t first = 0;  // vertex index
    size_t count = 0;  // vertices, three per triangle
};

class UiDrawList {
public:
    void Clear();
    // Appends everything the canvas and the controls under it draw, back to front, as they are
    // laid out now (run LayoutPass::Apply first for fresh layout groups).
    void AddCanvas(Canvas& canvas);

    // A quad from `min` to `max` with texture coordinates `uvMin` (at min) to `uvMax`.
    void AddQuad(const UiTexture& texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                 const Vec4& color);
    void AddTriangle(const UiTexture& texture, const UiVertex& a, const UiVertex& b,
                     const UiVertex& c);

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<UiBatch>& Batches() const { return _batches; }
    bool Empty() const { return _vertices.empty(); }

private:
    std::vector<UiVertex> _vertices;
    std::vector<UiBatch> _batches;

    void Use(const UiTexture& texture, size_t vertices);
};

}  // namespace engine
