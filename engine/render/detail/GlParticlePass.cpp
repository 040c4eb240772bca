/*
 * Draws the particles of all live systems as camera-facing squares in a single instanced call.
 * Build stores one unit square and describes the per-particle data. Draw moves every particle to
 * world space, sorts them across systems by depth, uploads them and blends them over the scene. It
 * then turns depth writes and culling back on and blending off for whatever is drawn next.
 */
#include "engine/render/detail/GlParticlePass.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/render/detail/GlShaders.h"

namespace engine {

GlParticlePass::~GlParticlePass() {
    if (_vao)
        glDeleteVertexArrays(1, &_vao);
    if (_corners)
        glDeleteBuffers(1, &_corners);
    if (_instanceBuffer)
        glDeleteBuffers(1, &_instanceBuffer);
}

bool GlParticlePass::Build(std::string& error) {
    if (!_program.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error)) {
        return false;
    }
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_corners);
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kCorner);
    glVertexAttribPointer(shaders::kCorner, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &_instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Each particle takes 32 bytes: position and size in the first 16, colour in the second 16.
    // The divisor of 1 keeps both fixed over the four corners of a square.
    const GLsizei stride = 2 * sizeof(Vec4);
    glEnableVertexAttribArray(shaders::kParticlePositionSize);
    glVertexAttribPointer(shaders::kParticlePositionSize, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribDivisor(shaders::kParticlePositionSize, 1);
    glEnableVertexAttribArray(shaders::kParticleColor);
    glVertexAttribPointer(shaders::kParticleColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(sizeof(Vec4)));
    glVertexAttribDivisor(shaders::kParticleColor, 1);
    glBindVertexArray(0);
    return true;
}

void GlParticlePass::Draw(const FrameView& view, RenderStats& stats) {
    _instances.clear();
    for (const ParticleSystem* system : ParticleSystem::Live()) {
        if (system->ParticleCount() == 0)
            continue;
        Mat4 toWorld = system->SimulationToWorld();
        for (const Particle& p : system->Particles()) {
            Vec3 world = Vec3(toWorld * Vec4(p.position, 1.0f));
            Color c = system->CurrentColor(p);
            // Depth is measured along the viewing direction, not as straight distance: with the
            // camera at the origin looking along +Z, a particle at (3, 0, 4) has depth 4, not 5.
            _instances.push_back({Vec4(world, system->CurrentSize(p)), Vec4(c.r, c.g, c.b, c.a),
                                  glm::dot(world - view.cameraPosition, view.cameraForward)});
        }
    }
    if (_instances.empty())
        return;
    // Blending needs far particles drawn first.
    std::sort(_instances.begin(), _instances.end(),
              [](const Instance& a, const Instance& b) { return a.depth > b.depth; });
    // Depth serves only the sort, so it is left out here and the data matches the two-vector
    // stride set in Build.
    _upload.clear();
    for (const Instance& i : _instances) {
        _upload.push_back(i.positionSize);
        _upload.push_back(i.color);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_upload.size() * sizeof(Vec4)),
                 _upload.data(), GL_STREAM_DRAW);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Nearer meshes still hide particles through the depth test, but particles write no depth, so
    // the transparent part of one cannot cut a hole in another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    _program.Use();
    _program.Set("uViewProjection", view.viewProjection);
    _program.Set("uCameraRight", view.cameraRight);
    _program.Set("uCameraUp", view.cameraUp);
    glBindVertexArray(_vao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_instances.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    ++stats.drawCalls;
    stats.particles += static_cast<int>(_instances.size());
}

}  // namespace engine
