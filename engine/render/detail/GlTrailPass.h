/*
 * Holds the program, the vertex array and one stream buffer that a whole batch of ribbons shares.
 */
#pragma once
// Engine-private: every live trail as a camera-facing ribbon, blended, in one call.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/detail/FrameView.h"
#include "engine/render/detail/GlProgram.h"

namespace engine {

class TrailRenderer;

class GlTrailPass {
public:
    GlTrailPass() = default;
    ~GlTrailPass();
    GlTrailPass(const GlTrailPass&) = delete;
    GlTrailPass& operator=(const GlTrailPass&) = delete;

    bool Build(std::string& error);
    void Draw(const FrameView& view, double now, RenderStats& stats);

private:
    // Uploaded as raw bytes; Build takes stride and offsets from this struct, so both members must
    // stay plain floats.
    struct Vertex {
        Vec3 position;
        Vec4 color;
    };
    GlProgram _program;
    GLuint _vao = 0;
    GLuint _buffer = 0;
    // Cleared at each Draw but keeps its capacity, which saves reallocating.
    std::vector<Vertex> _vertices;

    void AddRibbon(const TrailRenderer& trail, const FrameView& view, double now);
};

}  // namespace engine
