#include "engine/render/detail/GlMeshPass.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/core/Transform.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/GlShaders.h"

namespace engine {

namespace {

using Planes = std::array<Vec4, 6>;

// An item's texture when its material draws plain white: it is drawn without sampling one.
constexpr GLuint kUntextured = 0;
// How many shaded faces make it worth handing them to a software rasteriser before the outlines.
constexpr int kHandOverTriangles = 20000;

// The six clip planes of a view-projection matrix, pointing inwards.
Planes FrustumPlanes(const Mat4& m) {
    // The matrix is indexed column first, so a row takes one element from each column. A point is
    // inside when -w <= x <= w in clip space; the left half, w + x >= 0, is the plane r3 + r0, and
    // the others follow in the same way.
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool Visible(const Planes& planes, const Bounds& box) {
    for (const Vec4& p : planes) {
        Vec3 n(p);
        // The reach is how far the box extends along the plane's normal. With normal (1, 0, 0),
        // p.w 5 and extents of 2, a centre at x = -6 gives -1, which is not below -2, and stays; x
        // = -8 gives -3 and is culled. The normals need no unit length, as both sides scale alike.
        float reach = glm::dot(glm::abs(n), box.extents);
        if (glm::dot(n, box.center) + p.w < -reach)
            return false;
    }
    return true;
}

}  // namespace

GlMeshPass::~GlMeshPass() {
    if (_instanceBuffer)
        glDeleteBuffers(1, &_instanceBuffer);
}

bool GlMeshPass::Build(std::string& error) {
    if (!_toon.Build("toon", shaders::kToonVertex, shaders::kToonFragment, error) ||
        !_toonTextured.Build("toon textured", shaders::kToonVertex, shaders::kToonTexturedFragment,
                             error)) {
        return false;
    }
    if (!_outline.Build("outline", shaders::kOutlineVertex, shaders::kOutlineFragment, error)) {
        return false;
    }
    glGenBuffers(1, &_instanceBuffer);
    _softwareRenderer = GraphicsContext::SoftwareRenderer();
    return true;
}

void GlMeshPass::Collect(const FrameView& view, GlTextures& textures) {
    _items.clear();
    Planes planes = FrustumPlanes(view.viewProjection);
    for (MeshRenderer* renderer : MeshRenderer::Live()) {
        const auto& mesh = renderer->GetMesh();
        if (!mesh || mesh->Indices().empty())
            continue;
        Mat4 model = renderer->GetTransform().LocalToWorld();
        if (!Visible(planes, mesh->LocalBounds().Transformed(model)))
            continue;
        const ShadedValues& shaded = renderer->Shaded();
        Instance instance{model,
                          shaded.color,
                          shaded.emission,
                          shaded.outlineColor,
                          shaded.mainTexSt,
                          Vec4(shaded.outlineWidth, 0, 0, 0)};
        const std::string& texture = renderer->SharedMaterial().MainTexture();
        _items.push_back(
            {mesh, GlTextures::IsWhite(texture) ? kUntextured : textures.Get(texture), instance});
    }
    // Untextured first, so each program is set up once; in a batch the outlined instances
    // first, so the outline pass draws only them.
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        const bool aTextured = a.texture != kUntextured, bTextured = b.texture != kUntextured;
        if (aTextured != bTextured)
            return bTextured;
        if (a.mesh->Id() != b.mesh->Id())
            return a.mesh->Id() < b.mesh->Id();
        if (a.texture != b.texture)
            return a.texture < b.texture;
        return Outlined(a) && !Outlined(b);
    });
    _runs.clear();
    for (size_t i = 0; i < _items.size(); ++i) {
        const size_t outlined = Outlined(_items[i]) ? 1 : 0;
        bool sameBatch = i > 0 && _items[i].mesh == _items[i - 1].mesh &&
                         _items[i].texture == _items[i - 1].texture;
        if (sameBatch) {
            ++_runs.back().count;
            _runs.back().outlined += outlined;
        } else {
            _runs.push_back({i, 1, outlined});
        }
    }
}

void GlMeshPass::Upload() {
    _instances.clear();
    for (const Item& item : _items)
        _instances.push_back(item.instance);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // A fresh store each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)),
                 _instances.data(), GL_STREAM_DRAW);
}

void GlMeshPass::PointInstances(size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // The draw call takes no first instance, so the pointers themselves are moved to the run. An
    // Instance takes 144 bytes, so a run starting at 2 reads from byte 288. The pointers are
    // stored in the bound vertex array, so the mesh's own must be bound before this call.
    size_t base = first * sizeof(Instance);
    auto point = [&](GLuint location, size_t offset) {
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offset));
    };
    for (GLuint column = 0; column < 4; ++column) {
        point(shaders::kModel + column, offsetof(Instance, model) + column * sizeof(Vec4));
    }
    point(shaders::kColor, offsetof(Instance, color));
    point(shaders::kEmission, offsetof(Instance, emission));
    point(shaders::kOutline, offsetof(Instance, outline));
    point(shaders::kTexSt, offsetof(Instance, texSt));
    point(shaders::kParams, offsetof(Instance, params));
}

void GlMeshPass::UseToon(const GlProgram& program, const FrameView& view) const {
    program.Use();
    program.Set("uViewProjection", view.viewProjection);
    program.Set("uLightDirection", view.lightDirection);
    program.Set("uLightColor", view.lightColor);
    program.Set("uAmbient", view.ambient);
}

void GlMeshPass::DrawToon(const FrameView& view, GlMeshCache& meshes, RenderStats& stats) {
    const GlProgram* used = nullptr;
    GLuint bound = kUntextured;
    for (const Run& run : _runs) {
        const Item& item = _items[run.first];
        const GlProgram& program = item.texture == kUntextured ? _toon : _toonTextured;
        if (used != &program) {
            UseToon(program, view);
            used = &program;
        }
        if (item.texture != bound) {
            glBindTexture(GL_TEXTURE_2D, item.texture);
            bound = item.texture;
        }
        const GpuLayout& gpu = meshes.Get(item.mesh).shaded;
        glBindVertexArray(gpu.vao);
        PointInstances(run.first);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
        stats.instances += static_cast<int>(run.count);
        stats.triangles += static_cast<int>(run.count * item.mesh->TriangleCount());
    }
}

void GlMeshPass::DrawOutlines(const FrameView& view, GlMeshCache& meshes, RenderStats& stats) {
    _outline.Use();
    _outline.Set("uViewProjection", view.viewProjection);
    _outline.Set("uViewport", view.viewport);
    for (const Run& run : _runs) {
        if (run.outlined == 0)
            continue;
        const GpuLayout& gpu = meshes.Get(_items[run.first].mesh).hull;
        glBindVertexArray(gpu.vao);
        PointInstances(run.first);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.outlined));
        ++stats.drawCalls;
        stats.outlines += static_cast<int>(run.outlined);
    }
}

void GlMeshPass::Draw(const FrameView& view, GlMeshCache& meshes, GlTextures& textures,
                      RenderStats& stats) {
    Collect(view, textures);
    if (_items.empty())
        return;
    Upload();
    glEnable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glCullFace(GL_BACK);
    const int trianglesBefore = stats.triangles;
    DrawToon(view, meshes, stats);
    // A renderer that draws on the CPU sets triangles up on this thread and fills them on
    // others once they are flushed: flushing many faces now lets those fill them while this one
    // sets up the outlines (for a few, waking those threads twice costs more). Not on a tiling
    // GPU, where a flush mid-frame stores the frame and loads it again.
    if (_softwareRenderer && stats.triangles - trianglesBefore >= kHandOverTriangles)
        glFlush();
    // Outlines: the pushed-out back faces, which show only around the silhouette.
    glCullFace(GL_FRONT);
    DrawOutlines(view, meshes, stats);
    glCullFace(GL_BACK);
    glBindVertexArray(0);
}

}  // namespace engine
