#pragma once
// Engine-private: draws the canvases engine/ui hands over as draw lists (UiDrawSource). World-space
// canvases go into each camera's 3D frame with depth (hidden behind what stands in front of them);
// overlay canvases go over the finished screen.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/render/RenderSystem.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/detail/FrameView.h"
#include "engine/render/detail/GlProgram.h"

namespace engine {

class GlUiPass {
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool Build(std::string& error);
    // Lays out the controls once per frame, before either draw.
    void BeginFrame();
    void DrawWorldCanvases(const FrameView& view, RenderStats& stats);
    void DrawOverlays(int width, int height, RenderStats& stats);

private:
    GlProgram _program;
    GLuint _vao = 0;
    GLuint _buffer = 0;
    GLuint _white = 0;
    std::unordered_map<const void*, GLuint> _textures;  // by sprite or glyph atlas
    UiDrawList _list;

    GLuint TextureFor(const UiTexture& texture);
    void Submit(const Mat4& transform, RenderStats& stats);
};

}  // namespace engine
