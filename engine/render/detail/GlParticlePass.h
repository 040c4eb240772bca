#pragma once
// Engine-private: every live particle as a soft camera-facing quad, sorted far to near and
// blended, in one instanced call.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/detail/FrameView.h"
#include "engine/render/detail/GlProgram.h"

namespace engine {

class GlParticlePass {
public:
    GlParticlePass() = default;
    ~GlParticlePass();
    GlParticlePass(const GlParticlePass&) = delete;
    GlParticlePass& operator=(const GlParticlePass&) = delete;

    bool Build(std::string& error);
    void Draw(const FrameView& view, RenderStats& stats);

private:
    struct Instance {
        Vec4 positionSize;
        Vec4 color;
        float depth;  // sort key, not uploaded
    };
    GlProgram _program;
    GLuint _vao = 0;
    GLuint _corners = 0;
    GLuint _instanceBuffer = 0;
    std::vector<Instance> _instances;
    std::vector<Vec4> _upload;
};

}  // namespace engine
