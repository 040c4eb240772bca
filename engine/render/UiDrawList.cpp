/*
 * Collects triangles in one vertex list and starts a new batch wherever the texture changes, so
 * drawing the batches in order keeps the order of the calls.
 */
#include "engine/render/UiDrawList.h"

namespace engine {

void UiDrawList::Clear() {
    _vertices.clear();
    _batches.clear();
}

void UiDrawList::Use(const UiTexture& texture, size_t vertices) {
    // Must run before the vertices are appended, because a new batch starts at the current vertex
    // count. Only the last batch can grow: a quad in A, a triangle in B and a quad in A give
    // batches at 0, 6 and 9.
    if (_batches.empty() || !(_batches.back().texture == texture))
        _batches.push_back({texture, _vertices.size(), 0});
    _batches.back().count += vertices;
}

void UiDrawList::AddQuad(const UiTexture& texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                         const Vec4& color) {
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
