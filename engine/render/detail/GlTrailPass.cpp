/*
 * Turns the recorded points of live trails into triangles on the CPU and draws them with one call.
 * Draw collects vertices through AddRibbon, which appends to the shared _vertices, then uploads
 * the lot. Because the sides depend on the camera position, the geometry is rebuilt for each view.
 * Build has to succeed before the first Draw.
 */
#include "engine/render/detail/GlTrailPass.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/detail/GlShaders.h"

namespace engine {

namespace {
// A head this close to the last recorded point adds nothing.
constexpr float kMinHeadDistance = 1e-3f;
}  // namespace

GlTrailPass::~GlTrailPass() {
    if (_vao)
        glDeleteVertexArrays(1, &_vao);
    if (_buffer)
        glDeleteBuffers(1, &_buffer);
}

bool GlTrailPass::Build(std::string& error) {
    if (!_program.Build("trail", shaders::kTrailVertex, shaders::kTrailFragment, error))
        return false;
    glGenVertexArrays(1, &_vao);
    // The vertex array records the attribute layout together with the buffer bound at each pointer
    // call, so Draw only has to bind the vertex array again.
    glBindVertexArray(_vao);
    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glEnableVertexAttribArray(shaders::kTrailPosition);
    glVertexAttribPointer(shaders::kTrailPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(shaders::kTrailColor);
    glVertexAttribPointer(shaders::kTrailColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void GlTrailPass::AddRibbon(const TrailRenderer& trail, const FrameView& view, double now) {
    struct Knot {
        Vec3 position;
        float age;  // 0 at the head, 1 at the end of the trail's time
    };
    std::vector<Knot> knots;
    // Keeps the division below away from zero for a trail with no lifetime.
    float life = std::max(trail.Time(), math::kEpsilon);
    for (const auto& p : trail.Points()) {
        // With a life of 2 s, a point recorded 0.5 s ago has age 0.25. Points past their time
        // clamp to 1, where both width and opacity are zero.
        knots.push_back({p.position, math::Clamp01(static_cast<float>(now - p.time) / life)});
    }
    // The object has usually moved on since the last recorded point: draw up to where it is.
    Vec3 head = trail.GetTransform().Position();
    // The head goes last, so the knots must run from oldest to newest. A trail that has stopped
    // emitting ends at its last recorded point.
    if (trail.Emitting() &&
        (knots.empty() || math::Distance(knots.back().position, head) > kMinHeadDistance)) {
        knots.push_back({head, 0});
    }
    // A ribbon needs at least one segment.
    if (knots.size() < 2)
        return;
    Color c = trail.TrailColor();
    auto side = [&](size_t i) {
        // The direction runs from the previous knot to the next, so neighbouring segments share
        // the same edge at a joint. At either end the knot itself stands in for the missing
        // neighbour.
        Vec3 along =
            knots[std::min(i + 1, knots.size() - 1)].position - knots[i > 0 ? i - 1 : 0].position;
        Vec3 toCamera = view.cameraPosition - knots[i].position;
        // Half the width goes to each side and tapers with age: width 0.4 at age 0.25 gives 0.4 *
        // 0.5 * 0.75 = 0.15.
        return math::Normalized(glm::cross(along, toCamera)) *
               (trail.Width() * 0.5f * (1 - knots[i].age));
    };
    auto vertex = [&](size_t i, float sign) {
        return Vertex{knots[i].position + side(i) * sign,
                      Vec4(c.r, c.g, c.b, c.a * (1 - knots[i].age))};
    };
    for (size_t i = 0; i + 1 < knots.size(); ++i) {
        Vertex a = vertex(i, 1), b = vertex(i, -1), d = vertex(i + 1, 1), e = vertex(i + 1, -1);
        // Two triangles per segment, sharing the diagonal from b to d.
        _vertices.insert(_vertices.end(), {a, b, d, d, b, e});
    }
}

void GlTrailPass::Draw(const FrameView& view, double now, RenderStats& stats) {
    _vertices.clear();
    for (const TrailRenderer* trail : TrailRenderer::Live())
        AddRibbon(*trail, view, now);
    // Leaves before any OpenGL state is touched, so there is nothing to restore.
    if (_vertices.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended ribbons must not write depth, or they would hide what is drawn behind them later.
    glDepthMask(GL_FALSE);
    // The winding of a ribbon can face either way, so culling would drop parts of it.
    glDisable(GL_CULL_FACE);
    _program.Use();
    _program.Set("uViewProjection", view.viewProjection);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    // Sets fixed values rather than saved ones: later passes expect depth writes and culling on
    // and blending off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    ++stats.drawCalls;
}

}  // namespace engine
