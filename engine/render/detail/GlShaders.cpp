#include "engine/render/detail/GlShaders.h"

namespace engine::shaders {

// Locations below match GlShaders.h.

// Faces are flat (every corner of a triangle has the face's normal), so lighting a corner
// lights its whole face: the vertex shader does it, and the fragments only take the colour
// over. Toon shading: each face falls into one of three bands between the cool ambient (faces
// away from the light) and the warm key light; the narrow soft edges keep faces close to a
// band's edge from flickering between bands. A touch of sky from above lifts the tops.
const char* const kToonVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmission;
layout(location = 11) in vec4 iTexSt;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
flat out vec3 vLit;
flat out vec3 vEmission;
out vec2 vUv;
// The inverse transpose up to scale, from the columns' cross products: far cheaper per
// vertex than inverse(); the sign keeps mirrored objects' normals pointing out.
vec3 NormalToWorld(mat3 m, vec3 n) {
    vec3 c0 = cross(m[1], m[2]), c1 = cross(m[2], m[0]), c2 = cross(m[0], m[1]);
    return mat3(c0, c1, c2) * n * sign(dot(m[0], c0));
}
float Band(float ndl) {
    const float edge = 0.03;
    return 0.5 * smoothstep(0.0 - edge, 0.0 + edge, ndl)
         + 0.5 * smoothstep(0.5 - edge, 0.5 + edge, ndl);
}
void main() {
    vec3 n = normalize(NormalToWorld(mat3(iModel), aNormal));
    float band = Band(dot(n, -uLightDirection));
    vec3 shade = uAmbient * (0.85 + 0.15 * n.y);
    vLit = iColor.rgb * mix(shade, uLightColor, band);
    vEmission = iEmission.rgb;
    vUv = aUv * iTexSt.xy + iTexSt.zw;
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

// Most materials have no texture: they skip the sampling, which costs more than the rest of
// the fragment on a renderer that draws on the CPU.
const char* const kToonFragment = R"(flat in vec3 vLit;
flat in vec3 vEmission;
out vec4 fragColor;
void main() { fragColor = vec4(vLit + vEmission, 1.0); }
)";

const char* const kToonTexturedFragment = R"(flat in vec3 vLit;
flat in vec3 vEmission;
in vec2 vUv;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() { fragColor = vec4(vLit * texture(uMainTex, vUv).rgb + vEmission, 1.0); }
)";

// The outline is the mesh's back faces pushed out along the corner normals by a fixed number
// of pixels, so it is as thick near and far.
const char* const kOutlineVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aOutlineNormal;
layout(location = 4) in mat4 iModel;
layout(location = 10) in vec4 iOutline;
layout(location = 12) in vec4 iParams;
uniform mat4 uViewProjection;
uniform vec2 uViewport;
flat out vec3 vOutline;
// The inverse transpose up to scale, from the columns' cross products: far cheaper per
// vertex than inverse(); the sign keeps mirrored objects' normals pointing out.
vec3 NormalToWorld(mat3 m, vec3 n) {
    vec3 c0 = cross(m[1], m[2]), c1 = cross(m[2], m[0]), c2 = cross(m[0], m[1]);
    return mat3(c0, c1, c2) * n * sign(dot(m[0], c0));
}
void main() {
    vec4 clip = uViewProjection * (iModel * vec4(aPosition, 1.0));
    vec3 n = NormalToWorld(mat3(iModel), aOutlineNormal);
    vec2 screenDirection = (uViewProjection * vec4(n, 0.0)).xy * uViewport;
    float len = length(screenDirection);
    if (len > 1e-6) {
        clip.xy += screenDirection / len * iParams.x * 2.0 / uViewport * clip.w;
    }
    vOutline = iOutline.rgb;
    gl_Position = clip;
}
)";

const char* const kOutlineFragment = R"(flat in vec3 vOutline;
out vec4 fragColor;
void main() { fragColor = vec4(vOutline, 1.0); }
)";

const char* const kParticleVertex = R"(layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 offset = (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPositionSize.w;
    gl_Position = uViewProjection * vec4(iPositionSize.xyz + offset, 1.0);
    vCorner = aCorner;
    vColor = iColor;
}
)";

// A soft round dot.
const char* const kParticleFragment = R"(in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float alpha = vColor.a * (1.0 - smoothstep(0.6, 1.0, length(vCorner) * 2.0));
    if (alpha < 0.004) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

const char* const kTrailVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColor = aColor;
}
)";

const char* const kTrailFragment = R"(in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace engine::shaders
