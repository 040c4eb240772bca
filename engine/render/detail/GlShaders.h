#pragma once
// Engine-private: the GLSL sources (without their version line, which GlProgram puts first) and
// the vertex attribute locations they use.
#include <epoxy/gl.h>

namespace engine::shaders {

// Mesh vertices.
inline constexpr GLuint kPosition = 0;
inline constexpr GLuint kNormal = 1;
inline constexpr GLuint kOutlineNormal = 2;  // averaged over a corner, so the hull stays closed
inline constexpr GLuint kUv = 3;
// Per mesh instance.
inline constexpr GLuint kModel = 4;  // four columns: 4..7
inline constexpr GLuint kColor = 8;
inline constexpr GLuint kEmission = 9;
inline constexpr GLuint kOutline = 10;
inline constexpr GLuint kTexSt = 11;
inline constexpr GLuint kParams = 12;  // x: outline width in pixels
// Particles: corner per vertex; position and size, colour per instance.
inline constexpr GLuint kCorner = 0;
inline constexpr GLuint kParticlePositionSize = 1;
inline constexpr GLuint kParticleColor = 2;
// Trails.
inline constexpr GLuint kTrailPosition = 0;
inline constexpr GLuint kTrailColor = 1;

extern const char* const kToonVertex;
extern const char* const kToonFragment;
extern const char* const kToonTexturedFragment;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kTrailVertex;
extern const char* const kTrailFragment;

}  // namespace engine::shaders
