#pragma once
// The triangles of screen controls, built on the CPU without touching the GPU: the interface
// layer (engine/ui) fills it and the renderer draws it, so the drawing rules (fills, slicing,
// text placement, group opacity) run in headless tests.
//
// Positions are in the canvas's output space: screen pixels (lower-left origin) for an overlay
// canvas, the canvas's own plane (canvas units, before its Transform) for a world-space one.
// Texture coordinates count v from the picture's top row, as Image and GlyphAtlas store them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Which picture a run of triangles samples: none (plain colour, a null `source`), an RGBA
// picture, or a coverage picture (one byte per pixel, drawn as white with that opacity, as
// glyphs are). `source` names the picture and `pixels` holds it, top row first; both belong to
// a library that keeps its pictures for the whole process.
struct UiTexture {
    enum class Format { Rgba, Coverage };

    const void* source = nullptr;
    Format format = Format::Rgba;
    int width = 0;
    int height = 0;
    const uint8_t* pixels = nullptr;

    bool operator==(const UiTexture& other) const { return source == other.source; }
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
