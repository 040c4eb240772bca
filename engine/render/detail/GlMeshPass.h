#pragma once
// Engine-private: draws every live MeshRenderer the camera can see, toon-shaded and then
// outlined, one instanced call per mesh and texture.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/detail/FrameView.h"
#include "engine/render/detail/GlMeshCache.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GlTextures.h"

namespace engine {

class MeshRenderer;

class GlMeshPass {
public:
    GlMeshPass() = default;
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    bool Build(std::string& error);
    void Draw(const FrameView& view, GlMeshCache& meshes, GlTextures& textures, RenderStats& stats);

    // Per instance, in the layout the shaders read (locations kModel..kParams).
    struct Instance {
        Mat4 model;
        Vec4 color;
        Vec4 emission;
        Vec4 outline;
        Vec4 texSt;
        Vec4 params;
    };

private:
    struct Item {
        std::shared_ptr<const Mesh> mesh;
        GLuint texture;
        Instance instance;
    };
    struct Run {
        size_t first;
        size_t count;
        size_t outlined;  // the run's first instances, which are drawn with an outline
    };
    static bool Outlined(const Item& item) { return item.instance.params.x > 0; }

    GlProgram _toon;          // plain white materials
    GlProgram _toonTextured;  // the rest
    GlProgram _outline;
    GLuint _instanceBuffer = 0;
    bool _softwareRenderer = false;
    std::vector<Item> _items;
    std::vector<Instance> _instances;
    std::vector<Run> _runs;

    void Collect(const FrameView& view, GlTextures& textures);
    void Upload();
    void PointInstances(size_t first) const;
    void UseToon(const GlProgram& program, const FrameView& view) const;
    void DrawToon(const FrameView& view, GlMeshCache& meshes, RenderStats& stats);
    void DrawOutlines(const FrameView& view, GlMeshCache& meshes, RenderStats& stats);
};

}  // namespace engine
