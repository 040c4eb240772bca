/*
 * Draws UI canvases from triangles that the runtime's UiDrawSource writes into a shared list.
 * BeginFrame has the source lay out; DrawWorldCanvases and DrawOverlays then have it fill the
 * list, and Submit uploads the vertices and issues one draw call per batch. World canvases go
 * through the camera's matrix, overlays through a pixel projection. Both set blending state first
 * and restore the state for solid geometry afterwards. Without a source, nothing is drawn.
 */
#include "engine/render/detail/GlUiPass.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstddef>

#include "engine/core/Runtime.h"
#include "engine/render/UiDrawSource.h"

namespace engine {

namespace {

constexpr GLuint kPosition = 0;
constexpr GLuint kUv = 1;
constexpr GLuint kColor = 2;

// Neither source has a #version line, because GlProgram puts it in front.
const char* const kUiVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

GLuint MakeTexture(GLint format, GLenum layout, int width, int height, const void* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel image 5
    // pixels wide would be read as 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// Coverage is one byte per pixel: read it as white with that opacity.
GLuint MakeCoverageTexture(const UiTexture& texture) {
    GLuint id = MakeTexture(GL_R8, GL_RED, texture.width, texture.height, texture.pixels);
    // One channel at a time: ES has no GL_TEXTURE_SWIZZLE_RGBA.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    return id;
}

void SetBlending() {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's opacity holds: alpha 0.5 over an opaque pixel
    // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Blended quads leave the depth buffer alone, so a transparent part does not hide what is
    // drawn later behind it.
    glDepthMask(GL_FALSE);
}

UiDrawSource* Source() {
    return Runtime::Current().FindSystem<UiDrawSource>();
}

// Sets fixed values rather than the ones found before. The depth mask matters beyond drawing,
// since glClear leaves depth untouched while it is off.
void RestoreState() {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace

GlUiPass::~GlUiPass() {
    for (auto& [source, id] : _textures)
        glDeleteTextures(1, &id);
    if (_white)
        glDeleteTextures(1, &_white);
    if (_buffer)
        glDeleteBuffers(1, &_buffer);
    if (_vao)
        glDeleteVertexArrays(1, &_vao);
}

bool GlUiPass::Build(std::string& error) {
    if (!_program.Build("ui", kUiVertex, kUiFragment, error))
        return false;
    const uint8_t white[] = {255, 255, 255, 255};
    // One opaque white pixel leaves the vertex colour unchanged when multiplied, so untextured
    // batches can use the same shader.
    _white = MakeTexture(GL_RGBA8, GL_RGBA, 1, 1, white);
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_buffer);
    // The buffer must be bound before the attribute pointers are set: the vertex array records the
    // buffer bound at each of those calls.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

void GlUiPass::BeginFrame() {
    if (UiDrawSource* source = Source())
        source->LayOut();
}

GLuint GlUiPass::TextureFor(const UiTexture& texture) {
    if (!texture.source)
        return _white;
    // Looked up by source alone, so size, format and pixels are read only the first time a source
    // is seen.
    auto found = _textures.find(texture.source);
    if (found != _textures.end())
        return found->second;
    GLuint id = texture.format == UiTexture::Format::Rgba
                    ? MakeTexture(GL_RGBA8, GL_RGBA, texture.width, texture.height, texture.pixels)
                    : MakeCoverageTexture(texture);
    _textures.emplace(texture.source, id);
    return id;
}

void GlUiPass::Submit(const Mat4& transform, RenderStats& stats) {
    if (_list.Empty())
        return;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    const auto& vertices = _list.Vertices();
    // Replaces the whole store on every submission, so canvases sent one after another in a frame
    // do not overwrite vertices that earlier draws still need.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    _program.Use();
    _program.Set("uTransform", transform);
    _program.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    // Batches are drawn in list order, which decides what ends up on top, as this pass writes no
    // depth.
    for (const UiBatch& batch : _list.Batches()) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                     static_cast<GLsizei>(batch.count));
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
}

void GlUiPass::DrawWorldCanvases(const FrameView& view, RenderStats& stats) {
    UiDrawSource* source = Source();
    if (!source)
        return;
    SetBlending();
    // The callback submits whatever the list holds at the moment it is called, placed by the
    // matrix it is given. The depth test is left as it was, unlike for overlays.
    source->WorldCanvases(_list, [&](const Mat4& localToWorld) {
        Submit(view.viewProjection * localToWorld, stats);
    });
    RestoreState();
}

void GlUiPass::DrawOverlays(int width, int height, RenderStats& stats) {
    UiDrawSource* source = Source();
    if (!source)
        return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    SetBlending();
    source->Overlays(_list);
    // Maps pixels to clip space with the origin at the lower left: in an 800 x 600 window, (400,
    // 300) lands on the centre (0, 0).
    Submit(glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height)), stats);
    RestoreState();
}

}  // namespace engine
